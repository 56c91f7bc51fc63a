/*
 * Tests the width breakpoints and the text scale limits as plain functions, then a whole PosApp:
 * switching its theme, scaling its text and starting on the login page. The function tests are
 * tables built around the limits, with a row on each side of a step. The theme test keeps guarded
 * pointers to pages and a typed text, so that screens rebuilt during the switch would show up as a
 * failure.
 */
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/breakpoints.h"
#include "ui/theme/text_scale.h"
#include "ui/theme/theme_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

class TestPosApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void breakpointNames_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        // Each range includes its upper limit: 450 is still COMPACT and 451 is MEDIUM, and
        // likewise at 730 and 1300.
        QTest::newRow("0") << 0 << "COMPACT";
        QTest::newRow("450") << 450 << "COMPACT";
        QTest::newRow("451") << 451 << "MEDIUM";
        QTest::newRow("730") << 730 << "MEDIUM";
        QTest::newRow("731") << 731 << "EXPANDED";
        QTest::newRow("1300") << 1300 << "EXPANDED";
        // Past the last range there is no name, so the text is empty.
        QTest::newRow("1301") << 1301 << "";
    }
    void breakpointNames()
    {
        QFETCH(int, width);
        QFETCH(QString, name);
        QCOMPARE(Breakpoints::nameFor(width), name);
    }

    void comparisons_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrowerThanExpanded");
        QTest::addColumn<bool>("widerThanMedium");
        QTest::addColumn<bool>("widerThanCompact");
        QTest::addColumn<bool>("narrowerThanMedium");
        QTest::addColumn<bool>("widerThanExpanded");
        QTest::newRow("450") << 450 << true << false << false << true << false;
        // A width inside a range is neither narrower nor wider than that range. 451 lies in
        // MEDIUM, so both MEDIUM columns are false, while it is wider than COMPACT and narrower
        // than EXPANDED.
        QTest::newRow("451") << 451 << true << false << true << false << false;
        QTest::newRow("730") << 730 << true << false << true << false << false;
        QTest::newRow("731") << 731 << false << true << true << false << false;
        QTest::newRow("1301") << 1301 << false << true << true << false << true;
    }
    void comparisons()
    {
        QFETCH(int, width);
        QFETCH(bool, narrowerThanExpanded);
        QFETCH(bool, widerThanMedium);
        QFETCH(bool, widerThanCompact);
        QFETCH(bool, narrowerThanMedium);
        QFETCH(bool, widerThanExpanded);
        QCOMPARE(Breakpoints::isNarrowerThan(width, Breakpoints::expanded), narrowerThanExpanded);
        QCOMPARE(Breakpoints::isWiderThan(width, Breakpoints::medium), widerThanMedium);
        QCOMPARE(Breakpoints::isWiderThan(width, Breakpoints::compact), widerThanCompact);
        QCOMPARE(Breakpoints::isNarrowerThan(width, Breakpoints::medium), narrowerThanMedium);
        QCOMPARE(Breakpoints::isWiderThan(width, Breakpoints::expanded), widerThanExpanded);
        // An unknown name gives false both ways, so "not wider" must not be read as "narrower or
        // equal".
        QVERIFY(!Breakpoints::isWiderThan(width, u"HUGE"));
        QVERIFY(!Breakpoints::isNarrowerThan(width, u"HUGE"));
    }

    void textScale_data()
    {
        QTest::addColumn<double>("platform");
        QTest::addColumn<double>("drawn");
        QTest::newRow("smaller") << 0.8 << 1.0;
        QTest::newRow("larger") << 1.5 << 1.1;
        QTest::newRow("inside") << 1.05 << 1.05;
        // Ordinary comparisons with NaN are false, so a plain clamp could let it through; the
        // expected result is the neutral 1.0.
        QTest::newRow("not a number") << qQNaN() << 1.0;
    }
    void textScale()
    {
        QFETCH(double, platform);
        QFETCH(double, drawn);
        QCOMPARE(clampTextScale(platform), drawn);
    }

    void themeSwitchKeepsTheStack()
    {
        PosApp app([] { return AuthenticationStatus::authenticated; });
        // Every route gets a simple page named after its location, with an editor whose text can
        // be changed to mark the page as used.
        for (const QString& route : AppRoutes::all())
            app.router()->addRoute(route, [](const RouteRequest& r) -> QWidget* {
                auto* page = new QWidget;
                page->setObjectName(r.location);
                new QLineEdit(r.location, page);
                return page;
            });
        app.resize(800, 600);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        QCOMPARE(app.palette().color(QPalette::Window), ColorScheme::light().surface);

        app.router()->go(AppRoutes::sale);
        app.router()->push(AppRoutes::tickets);
        app.router()->push(AppRoutes::settings);
        // These become null if the widgets are deleted, so they prove that the pages survive the
        // switch, both the covered one and the top one.
        QPointer<QWidget> sale = app.stack()->widget(0);
        QPointer<QWidget> top = app.router()->currentPage();
        auto* field = top->findChild<QLineEdit*>();
        field->setText(QStringLiteral("typed"));

        app.setLightTheme(false);
        // Compares addresses: the field must find the shared dark scheme itself, not a copy with
        // equal colours.
        QCOMPARE(&ThemeStyle::colorSchemeOf(field), &ColorScheme::dark());
        // The palette may follow the switch only after some events have run, hence the wait.
        QTRY_COMPARE(app.palette().color(QPalette::Window), ColorScheme::dark().surface);
        QCOMPARE(app.palette().color(QPalette::Highlight), QColor(0xE0, 0xB8, 0xF5));
        QCOMPARE(app.router()->locations(), QStringList({"/", "/tickets", "/settings"}));
        QVERIFY(!sale.isNull());
        QCOMPARE(app.router()->currentPage(), top.data());
        QCOMPARE(app.stack()->currentWidget(), top.data());
        // The typed text differs from the one the route builder sets, so a page built again would
        // be caught here.
        QCOMPARE(field->text(), QStringLiteral("typed"));
        QCOMPARE(field->palette().color(QPalette::Window), ColorScheme::dark().surface);

        app.setLightTheme(true);
        QTRY_COMPARE(app.palette().color(QPalette::Window), ColorScheme::light().surface);
        // The sale page plus the two pushed ones, still there after switching back.
        QCOMPARE(app.router()->depth(), 3);
    }

    void textScaleReachesTheScreens()
    {
        PosApp app([] { return AuthenticationStatus::verifying; });
        // Read before any scaling, as the base for both checks below.
        const int nominal = QFontInfo(app.font()).pixelSize();
        app.setTextScale(3.0);
        QCOMPARE(app.textScale(), 1.1);
        // 3.0 is held to 1.1, and the size is rounded to whole pixels: a nominal 13 would give
        // 14.3 and so 14.
        QCOMPARE(QFontInfo(app.font()).pixelSize(), qRound(nominal * 1.1));
        app.setTextScale(0.5);
        // 0.5 is held to 1.0. Getting exactly the nominal size back also shows that a scale is
        // applied to the original font, not on top of the previous scale.
        QCOMPARE(QFontInfo(app.font()).pixelSize(), nominal);
    }

    void startsOnLogin()
    {
        PosApp app([] { return AuthenticationStatus::verifying; });
        app.start();
        // While the status is still verifying, start() already leads to the login page.
        QCOMPARE(app.router()->location(), QStringLiteral("/login"));
        QCOMPARE(app.locale().name(), QStringLiteral("en_US"));
    }
};

QTEST_MAIN(TestPosApp)
#include "test_pos_app.moc"
