/*
 * Drives the snack bars, toasts and top banners of a whole PosApp through the same free functions
 * the screens call, then looks at the widgets their hosts show. How long a message stays is
 * measured on a manual clock, so tests step to one millisecond before the end and then over it.
 * Slides and removals may still need the event loop, and the QTRY macros wait for those. Each test
 * gets a new clock and application.
 */
#include "ui/theme/message_colors.h"
#include "ui/messages/snack_bar.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/messages/toast.h"
#include "ui/messages/toast_host.h"
#include "ui/messages/top_banner.h"
#include "ui/messages/top_banner_host.h"
#include "ui/messages/top_banner_view.h"
#include "ui/messages/message_timings.h"
#include "ui/root/pos_app.h"
#include "support/manual_clock.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

// Counts the visible widgets only, so one that is hidden but not yet deleted does not look like a
// second message.
int visibleNamed(const QWidget* root, const QString& name)
{
    int count = 0;
    for (const QWidget* w : root->findChildren<QWidget*>(name))
        count += w->isVisible() ? 1 : 0;
    return count;
}

// Returns a marker instead of an empty text when no bar is up, so "no bar" and "a bar with an
// empty message" stay apart.
QString shownSnackText(const PosApp& app)
{
    QFrame* bar = app.snackBars()->currentBar();
    if (!bar)
        return QStringLiteral("<none>");
    return bar->findChild<QLabel*>(QStringLiteral("snackBarMessage"))->text();
}

} // namespace

class TestMessages : public QObject {
    Q_OBJECT
private:
    // Created before the application and destroyed after it, so the clock outlives whatever the
    // application still has running on it.
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<PosApp> app;
    QWidget* page = nullptr;

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<ManualClock>();
        app = std::make_unique<PosApp>([] { return AuthenticationStatus::verifying; });
        app->resize(800, 600);
        // Only a child of the stack, not one of its pages: it serves as the widget from which the
        // messages look for their host.
        page = new QWidget(app->stack());
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
    }
    void cleanup()
    {
        // The application goes first and takes page with it, as its descendant; init() sets the
        // pointer anew before the next test.
        app.reset();
        clock.reset();
    }

    void snackBarsQueue()
    {
        QSignalSpy shown(app->snackBars(), &SnackBarHost::barShown);
        QVERIFY(showSnackBar(page, buildErrorSnackBar(page, QStringLiteral("Primero"))));
        // The second bar waits in the queue while the first is up, hence one queued and one
        // visible below.
        QVERIFY(showSnackBar(page, buildErrorSnackBar(page, QStringLiteral("Segundo"))));
        QCOMPARE(shownSnackText(*app), QStringLiteral("Primero"));
        QCOMPARE(app->snackBars()->queuedCount(), 1);
        QCOMPARE(visibleNamed(app.get(), QStringLiteral("snackBar")), 1);
        using namespace std::chrono_literals;
        // One millisecond short of the first bar's time, which must still be showing; the next
        // advance completes it.
        clock->advance(MessageTimings::snackBar - 1ms);
        QCOMPARE(shownSnackText(*app), QStringLiteral("Primero"));
        clock->advance(1ms);
        // Checked without waiting: the next bar is up as soon as the clock reaches the first one's
        // end.
        QCOMPARE(shownSnackText(*app), QStringLiteral("Segundo"));
        QCOMPARE(visibleNamed(app.get(), QStringLiteral("snackBar")), 1);
        QCOMPARE(app->snackBars()->queuedCount(), 0);
        clock->advance(MessageTimings::snackBar);
        // The last bar has no successor to push it out, and its removal may need a turn of the
        // event loop.
        QTRY_COMPARE(shownSnackText(*app), QStringLiteral("<none>"));
        QCOMPARE(shown.size(), 2);
    }

    // A message covers none of the page's buttons: beside the one floating
    // in a corner, above a row of them along the bottom; where nothing is in
    // the way, along the bottom edge as ever.
    void messagesCoverNoButton_data()
    {
        QTest::addColumn<QRect>("button");
        QTest::addColumn<bool>("toast");
        QTest::addColumn<bool>("moved");
        QTest::newRow("snack bar, nothing in the way") << QRect() << false << false;
        // In the 800 by 600 window this button spans x 720 to 775 and y 520 to 575, leaving room
        // beside it.
        QTest::newRow("snack bar, a floating button in the corner") << QRect(720, 520, 56, 56) << false << true;
        // Spans x 16 to 783, so there is no useful room at its side and the bar has to go above.
        QTest::newRow("snack bar, a row of buttons along the bottom") << QRect(16, 540, 768, 48) << false << true;
        QTest::newRow("toast, a button under it") << QRect(300, 480, 200, 48) << true << true;
    }
    void messagesCoverNoButton()
    {
        QFETCH(QRect, button);
        QFETCH(bool, toast);
        QFETCH(bool, moved);
        auto* content = new QWidget;
        // The default QRect is null and stands for "no button"; a null rectangle intersects
        // nothing, so the overlap check below then passes by itself.
        if (!button.isNull()) {
            auto* pressed = new QPushButton(QStringLiteral("Reintentar todo"), content);
            pressed->setGeometry(button);
        }
        // The stack takes ownership of the content, which is why it is created without a parent.
        app->stack()->addWidget(content);
        app->stack()->setCurrentWidget(content);
        QTRY_VERIFY(content->isVisible());
        const QString message = QStringLiteral("Impresora guardada");
        QWidget* shown = nullptr;
        if (toast) {
            QVERIFY(showToast(page, message, ToastLength::shortTime, std::nullopt));
            shown = app->toasts()->currentToast();
        } else {
            QVERIFY(showSnackBar(page, buildSuccessSnackBar(page, message)));
            shown = app->snackBars()->currentBar();
        }
        QVERIFY(shown);
        const QRect at = shown->geometry();
        QVERIFY2(!at.intersects(button), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        QVERIFY(app->rect().contains(at));
        // QRect::bottom() is the last row inside the rectangle. At height 600 the window's last
        // row is 599, so the bar ends at 584 and leaves 15 rows free.
        if (!moved && !toast)
            QCOMPARE(at.bottom(), app->height() - 1 - 15);
    }

    // The success banner's tilted check shows whole at its bottom edge.
    void theBannersIconIsNotCutAtItsBottom_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("success") << int(CustomSnackBarType::success);
        QTest::newRow("failure") << int(CustomSnackBarType::failure);
    }
    void theBannersIconIsNotCutAtItsBottom()
    {
        QFETCH(int, kind);
        QVERIFY(showTopBanner(page, QStringLiteral("Venta completada con éxito"), CustomSnackBarType(kind)));
        TopBannerView* banner = app->banners()->currentBanner();
        QVERIFY(banner);
        // Strictly less, so that the icon's lowest point stays within the banner's last row.
        QVERIFY2(banner->iconReach() < banner->height(),
                 qPrintable(QStringLiteral("%1 %2").arg(banner->iconReach()).arg(banner->height())));
    }

    void snackBarKinds()
    {
        // Building a bar only describes it; nothing appears until showSnackBar, so its fields can
        // be checked first.
        const SnackBar error = buildErrorSnackBar(page, QString());
        QCOMPARE(error.background, std::optional<QColor>(MessageColors::red));
        QCOMPARE(error.textColor, QColor(Qt::white));
        QCOMPARE(error.icon, std::optional<AppIcon>(AppIcon::error));
        const SnackBar success = buildSuccessSnackBar(page, QStringLiteral("Guardado"));
        QCOMPARE(success.background, std::optional<QColor>(MessageColors::green));
        // Taken from the application's scheme, whereas the error bar's text is plain white.
        QCOMPARE(success.textColor, app->colorScheme().onPrimary);
        QVERIFY(!success.icon);
        const SnackBar info = buildInfoSnackBar(page, QStringLiteral("No hay impresora"));
        QVERIFY(!info.background);

        // An empty message still shows the red bar with its icon.
        QVERIFY(showSnackBar(page, error));
        QFrame* bar = app->snackBars()->currentBar();
        QVERIFY(bar && bar->isVisible());
        QVERIFY(bar->findChild<QLabel*>(QStringLiteral("snackBarIcon")));
        QVERIFY(bar->geometry().bottom() < app->height());
    }

    void noHostMeansNoMessage()
    {
        // A window of its own with no PosApp above it: the three calls must report false instead
        // of failing.
        QWidget orphan;
        QVERIFY(!showSnackBar(&orphan, buildInfoSnackBar(&orphan, QStringLiteral("x"))));
        QVERIFY(!showToast(&orphan, QStringLiteral("x")));
        QVERIFY(!showTopBanner(&orphan, QStringLiteral("x"), CustomSnackBarType::success));
    }

    void newBannerReplacesTheShownOne()
    {
        QVERIFY(showTopBanner(page, QStringLiteral("Venta completada con éxito"), CustomSnackBarType::success));
        // A QPointer turns null if the banner is deleted on replacement, so the check further down
        // works whether the old one is deleted or merely hidden.
        QPointer<TopBannerView> first = app->banners()->currentBanner();
        QVERIFY(first);
        QVERIFY(showTopBanner(page, QStringLiteral("No se pudo cerrar"), CustomSnackBarType::failure));
        QVERIFY(!first || !first->isVisible());
        QCOMPARE(visibleNamed(app.get(), QStringLiteral("topBanner")), 1);
        TopBannerView* second = app->banners()->currentBanner();
        QCOMPARE(second->kind(), CustomSnackBarType::failure);
        QCOMPARE(second->findChild<QLabel*>(QStringLiteral("topBannerMessage"))->text(), QStringLiteral("No se pudo cerrar"));
        // It slides in to the top edge and leaves by itself.
        QTRY_COMPARE(second->y(), 8);
        // Once in, it stays for its time on the clock, then slides out.
        QTRY_COMPARE(clock->pendingTimers(), 1);
        using namespace std::chrono_literals;
        // The stay is counted from the end of the slide in. Advancing before the timer is pending
        // would use up the time without touching it.
        clock->advance(MessageTimings::bannerStay - 1ms);
        QCOMPARE(app->banners()->currentBanner(), second);
        clock->advance(1ms);
        // The slide out starts when the stay ends, so the banner is gone only a little later.
        QTRY_COMPARE(app->banners()->currentBanner(), nullptr);
    }

    void tapDismissesBanner()
    {
        QVERIFY(showTopBanner(page, QStringLiteral("Venta completada con éxito"), CustomSnackBarType::success));
        TopBannerView* banner = app->banners()->currentBanner();
        // The banner comes in from above the window, so wait until some part of it is inside.
        QTRY_VERIFY(banner->geometry().bottom() > 0);
        // Aims 5 pixels above the lower edge, the part that enters first, since the upper part may
        // still be outside.
        QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(20, banner->height() - 5));
        QCOMPARE(app->banners()->currentBanner(), nullptr);
    }

    void toastReplacesAndEnds()
    {
        QVERIFY(showToast(page, QStringLiteral("Debes seleccionar un tipo de orden"), ToastLength::shortTime,
                          MessageColors::amber));
        QVERIFY(showToast(page, QStringLiteral("Debes seleccionar una variante"), ToastLength::longTime));
        QCOMPARE(visibleNamed(app.get(), QStringLiteral("toast")), 1);
        QCOMPARE(app->toasts()->currentToast()->text(), QStringLiteral("Debes seleccionar una variante"));
        using namespace std::chrono_literals;
        // The second toast's longer time counts, not the short one of the toast it replaced.
        clock->advance(MessageTimings::toastLong - 1ms);
        QVERIFY(app->toasts()->currentToast());
        clock->advance(1ms);
        QTRY_COMPARE(app->toasts()->currentToast(), nullptr);
    }
};

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
