#include "app/close_guard.h"
#include "core/printing/failed_prints.h"
#include "ui/widgets/dialog_answer_seam.h"

#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(DialogAnswer)

namespace {

class CountedPrints final : public FailedPrints {
public:
    int failed = 0;
    int onTheirWay = 0;

    int count() const override { return failed; }
    int pending() const override { return onTheirWay; }
};

} // namespace

// Closing the window while documents are on their way or failed asks
// first; what is left is kept for the next start.
class TestCloseGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void asksOnlyWhenSomethingIsLeft_data()
    {
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("failed");
        QTest::addColumn<DialogAnswer>("answer");
        QTest::addColumn<bool>("closes");

        QTest::newRow("nothing left closes at once") << 0 << 0 << DialogAnswer::dismiss << true;
        QTest::newRow("in flight, wait") << 2 << 0 << DialogAnswer::dismiss << false;
        QTest::newRow("in flight, leave") << 2 << 0 << DialogAnswer::accept << true;
        QTest::newRow("failed, wait") << 0 << 1 << DialogAnswer::dismiss << false;
        QTest::newRow("failed, leave") << 0 << 1 << DialogAnswer::accept << true;
    }

    void asksOnlyWhenSomethingIsLeft()
    {
        QFETCH(int, pending);
        QFETCH(int, failed);
        QFETCH(DialogAnswer, answer);
        QFETCH(bool, closes);

        CountedPrints prints;
        prints.onTheirWay = pending;
        prints.failed = failed;
        QWidget window;
        new CloseGuard(&window, [&prints] { return &prints; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const ScopedDialogAnswer canned(answer);
        window.close();
        if (closes) {
            QTRY_VERIFY(!window.isVisible());
        } else {
            QTest::qWait(50);
            QVERIFY(window.isVisible());
        }
    }

    void nothingPrintedYetClosesAtOnce()
    {
        QWidget window;
        new CloseGuard(&window, [] { return nullptr; });
        window.show();
        QVERIFY(window.close());
    }

    void theQuestionSaysWhatIsLeftAndThatItIsKept()
    {
        QVERIFY(CloseGuard::question(0, 0).isEmpty());
        const QString both = CloseGuard::question(2, 3);
        QVERIFY(both.contains(CloseGuard::kPending.arg(2)));
        QVERIFY(both.contains(CloseGuard::kFailed.arg(3)));
        QVERIFY(both.endsWith(CloseGuard::kKept));
        QVERIFY(!CloseGuard::question(0, 1).contains(CloseGuard::kPending.arg(0)));
    }
};

QTEST_MAIN(TestCloseGuard)
#include "test_close_guard.moc"
