/*
 * Exercises shared widgets in real windows, by clicking them and measuring what is laid out. The
 * tests of the app bar and of finger sizes push a page through the router of a fresh PosApp, which
 * init() builds and cleanup() destroys around each data row. The tests of the elided label, the
 * load state and the spinning icon need no app and put the widget in a window of their own. Where
 * a result depends on layout or on a timer the checks poll for it; where it must hold at once they
 * compare directly.
 */
#include "support/blank_root_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/dropdown_box.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/load_state_view.h"
#include "ui/widgets/spinning_icon.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The shared page parts: the app bar with its back button, the loading and
// retry body, the label that is cut to its width and the icon that turns;
// and the finger's size of what is pressed on them.
class TestAppBars : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PosApp> app;

    // A page of the given route holding an app bar.
    AppBar* pushPageWithBar(const QString& route, bool popsRoute)
    {
        // The page is fetched after the push because the router builds it; the bar and its layout
        // become its children and go away with it.
        app->router()->push(route);
        QWidget* page = app->router()->currentPage();
        auto* bar = new AppBar(QStringLiteral("Recibos"), page);
        bar->setPopsRoute(popsRoute);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(bar);
        layout->addStretch();
        // A child added to a page that is already on screen stays hidden until it is shown, and
        // the callers click or measure the bar right away.
        bar->show();
        return bar;
    }

private Q_SLOTS:
    void init()
    {
        app = blankRootView({800, 600});
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
    }
    void cleanup() { app.reset(); }

    void theBackButtonPopsTheRouteUnlessThePageDecides_data()
    {
        QTest::addColumn<bool>("popsRoute");
        QTest::newRow("pops") << true;
        QTest::newRow("the page decides") << false;
    }
    void theBackButtonPopsTheRouteUnlessThePageDecides()
    {
        QFETCH(bool, popsRoute);
        AppBar* bar = pushPageWithBar(AppRoutes::receipts, popsRoute);
        // The spy has to exist before the click. Both rows expect one signal: the bar announces
        // the press even when it pops the route itself.
        QSignalSpy asked(bar, &AppBar::backRequested);
        BackButton* back = bar->findChild<BackButton*>(QStringLiteral("backButton"));
        QVERIFY(back);
        // Drawn with the icon font.
        QCOMPARE(back->text(), iconText(AppIcon::arrowBack));
        QCOMPARE(back->font().family(), iconFont(24).family());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        // When the bar pops, the location goes back from receipts to sale, the page underneath.
        // When the page decides, nothing moves, since no one here answers the signal.
        QCOMPARE(app->router()->location(), popsRoute ? AppRoutes::sale : AppRoutes::receipts);
    }

    void whatAFingerPressesIsAtLeast48High_data()
    {
        // `target` is an object name looked up with findChild, so it has to match a name set in
        // the test body. `openList` chooses between measuring the control itself and measuring the
        // rows of its opened list.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("openList");
        QTest::newRow("back button") << QStringLiteral("backButton") << false;
        QTest::newRow("drop-down field, closed") << QStringLiteral("field") << false;
        QTest::newRow("drop-down field, rows of its list") << QStringLiteral("field") << true;
        QTest::newRow("any other drop-down, closed") << QStringLiteral("plain") << false;
        QTest::newRow("any other drop-down, rows of its list") << QStringLiteral("plain") << true;
        QTest::newRow("check box") << QStringLiteral("check") << false;
    }
    void whatAFingerPressesIsAtLeast48High()
    {
        QFETCH(QString, target);
        QFETCH(bool, openList);
        AppBar* bar = pushPageWithBar(AppRoutes::receipts, true);
        QWidget* page = bar->parentWidget();
        // The first text becomes the object name of the combo box inside, not of the DropdownBox
        // around it; the search by name and the cast to QComboBox below depend on that.
        auto* field = new DropdownBox(QStringLiteral("field"), QStringLiteral("Restaurante"), QString(), page);
        auto* plain = new QComboBox(page);
        plain->setObjectName(QStringLiteral("plain"));
        const QStringList restaurants{QStringLiteral("La Cazuela de Doña Lupe"), QStringLiteral("Taquería El Fogón")};
        field->comboBox()->addItems(restaurants);
        plain->addItems(restaurants);
        auto* check = new QCheckBox(QStringLiteral("Azúcar"), page);
        check->setObjectName(QStringLiteral("check"));
        page->layout()->addWidget(field);
        page->layout()->addWidget(plain);
        page->layout()->addWidget(check);
        field->show();
        plain->show();
        check->show();
        auto* pressed = page->findChild<QWidget*>(target);
        QVERIFY(pressed);
        QVERIFY(QTest::qWaitForWindowExposed(page->window()));
        if (!openList) {
            QVERIFY(pressed->height() >= 48);
            // Width is checked for the back button alone, since it holds a single icon; the other
            // targets sit in a vertical layout that offers them the width of the page.
            if (qobject_cast<BackButton*>(pressed))
                QVERIFY(pressed->width() >= 48);
            return;
        }
        auto* combo = qobject_cast<QComboBox*>(pressed);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        // The list may appear after showPopup() returns, and its row rectangles mean something
        // only once it is laid out.
        QTRY_VERIFY(list->isVisible());
        // Every row is measured, and a failure prints the text of the row that is too low.
        for (int row = 0; row < combo->count(); ++row)
            QVERIFY2(list->visualRect(list->model()->index(row, 0)).height() >= 48, qPrintable(combo->itemText(row)));
        combo->hidePopup();
    }

    void aLongTitleIsCutToTheBar()
    {
        AppBar* bar = pushPageWithBar(AppRoutes::receipts, true);
        // Ten thousand wide letters cannot fit the 800-pixel window, so the title has to be cut
        // whatever the font.
        const QString longTitle = QString(10000, u'M');
        bar->setTitle(longTitle);
        // The cut follows the width the layout gives the label, which may come later, hence the
        // polling. fullText() must still return the whole title.
        QTRY_VERIFY(bar->titleLabel()->text().endsWith(u'…'));
        QCOMPARE(bar->titleLabel()->fullText(), longTitle);
        // A label that asked for the width of its whole text would push the bar and the window
        // wider instead of being cut.
        QVERIFY(bar->width() <= app->width());
        QVERIFY(bar->titleLabel()->width() < app->width());
    }

    void anElidedLabelNeverAsksForItsWholeText()
    {
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* name = new ElidedLabel(QString(10000, u'a'), &row);
        auto* add = new QPushButton(QStringLiteral("Agregar"), &row);
        // The stretch of 1 gives the label the width the button leaves over, so the label is the
        // one that has to give way.
        layout->addWidget(name, 1);
        layout->addWidget(add);
        row.resize(400, 60);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // The button keeps its place inside the row; the text is cut to fit.
        QVERIFY(add->geometry().right() <= row.width());
        QVERIFY(name->text().size() < 10000);
        QVERIFY(name->text().endsWith(u'…'));
        // A short text is shown whole.
        name->setFullText(QStringLiteral("Ana López"));
        // Compared without waiting: a new text must be fitted to the current width within
        // setFullText() itself.
        QCOMPARE(name->text(), QStringLiteral("Ana López"));
    }

    void theLoadStateShowsTheRingOrTheRetry_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("failed");
        // The rows cover the four combinations of the two flags. Loading wins over failure: with
        // both set the ring shows and the retry stays hidden, and with neither set both are
        // hidden.
        QTest::newRow("loading") << true << false;
        QTest::newRow("failed") << false << true;
        QTest::newRow("loading again after a failure") << true << true;
        QTest::newRow("loaded") << false << false;
    }
    void theLoadStateShowsTheRingOrTheRetry()
    {
        QFETCH(bool, loading);
        QFETCH(bool, failed);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        // The three texts are the object names of the ring, the message and the retry button, by
        // which they are found below.
        auto* view = new LoadStateView({QStringLiteral("progress"), QStringLiteral("message"), QStringLiteral("retry")}, &page);
        layout->addWidget(view);
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy retried(view, &LoadStateView::retryRequested);
        view->present(loading, failed, QStringLiteral("Servidor caído"));
        auto* progress = page.findChild<QWidget*>(QStringLiteral("progress"));
        auto* retry = page.findChild<QPushButton*>(QStringLiteral("retry"));
        QCOMPARE(progress->isVisible(), loading);
        QCOMPARE(retry->isVisible(), failed && !loading);
        if (loading) {
            // In the middle of the body, not in a corner.
            const QPoint centre = progress->mapTo(&page, progress->rect().center());
            // Two pixels of slack absorb rounding: in a page 400 wide, a centre from 198 to 202
            // passes.
            QVERIFY(qAbs(centre.x() - page.width() / 2) <= 2);
        }
        if (retry->isVisible()) {
            QCOMPARE(page.findChild<QLabel*>(QStringLiteral("message"))->text(), QStringLiteral("Servidor caído"));
            QTest::mouseClick(retry, Qt::LeftButton);
            QCOMPARE(retried.count(), 1);
        }
    }

    void theBusyIconTurnsOnlyWhileBusyAndShown()
    {
        SpinningIcon icon(24);
        icon.setIcon(AppIcon::sync);
        icon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&icon));
        QCOMPARE(icon.angle(), 0.0);
        icon.setSpinning(true);
        QTRY_VERIFY(icon.angle() > 0.0);
        icon.setSpinning(false);
        // Stopping must put the icon upright at once, not at the next step of the turn, so this is
        // compared without polling.
        QCOMPARE(icon.angle(), 0.0);
        icon.setSpinning(true);
        icon.hide();
        QCOMPARE(icon.angle(), 0.0);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here
// after the class; without it the test would not link.
QTEST_MAIN(TestAppBars)
#include "test_app_bars.moc"
