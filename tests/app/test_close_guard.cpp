/*
 * Checks when a window with a CloseGuard may close, using print counts set by hand and dialog
 * answers given in advance. The cases cover a close with and without prints left, a termination
 * signal, a guard that has let go, and the wording of the question. Each test builds its own
 * window and guard, so no counts carry over.
 */
#include "app/close_guard.h"
#include "core/printing/failed_prints.h"
#include "platform/process/quit_on_termination.h"
#include "ui/widgets/dialog_answer_seam.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>

Q_DECLARE_METATYPE(DialogAnswer)

namespace {

// Stands in for the real print queue: a test sets the two numbers and the guard reads them through
// the interface.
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

        // The answer here is to stay, so a question asked without need would keep the window open
        // and fail the row.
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
        // The guard's function refers to the counts on the stack, which is why they are declared
        // before the window and outlive it.
        new CloseGuard(&window, [&prints] { return &prints; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Has to be in place before close(), which may ask at once.
        const ScopedDialogAnswer canned(answer);
        window.close();
        if (closes) {
            QTRY_VERIFY(!window.isVisible());
        } else {
            // That a window stays open can only be seen by giving it time to close, hence a fixed
            // wait instead of a retry that would pass immediately.
            QTest::qWait(50);
            QVERIFY(window.isVisible());
        }
    }

    void nothingPrintedYetClosesAtOnce()
    {
        QWidget window;
        // A null source must count as nothing left and must not be dereferenced.
        new CloseGuard(&window, [] { return nullptr; });
        window.show();
        QVERIFY(window.close());
    }

    // A shutdown or a log-out: the program ends within a second, whatever
    // waits, and asks nothing (nobody may be there to answer).
    void theSystemsRequestToEndIsNeverAsked()
    {
        CountedPrints prints;
        prints.onTheirWay = 2;
        prints.failed = 3;
        QWidget window;
        new CloseGuard(&window, [&prints] { return &prints; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Has to exist before the signal is raised, as the default action of SIGTERM ends the
        // process and the test with it.
        const QuitOnTermination quitOnTermination;

        bool asked = false;
        QTimer watch;
        // exec() blocks the test, so a timer looks every 10 ms for a visible dialog and remembers
        // having seen one.
        connect(&watch, &QTimer::timeout, this, [&asked] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                asked = asked || (qobject_cast<QDialog*>(widget) && widget->isVisible());
        });
        watch.start(10);
        // Queued so that the signal arrives once the event loop is running.
        QTimer::singleShot(0, this, [] { std::raise(SIGTERM); });
        // Only a program that hangs gets here.
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(1); });
        QElapsedTimer took;
        took.start();
        const int status = QApplication::exec();
        // A hang ends with status 1 through the five-second timer, so 0 means the signal itself
        // ended the loop.
        QCOMPARE(status, 0);
        QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
        QVERIFY(!asked);
    }

    void theSessionsEndClosesWithoutAsking()
    {
        CountedPrints prints;
        prints.failed = 1;
        QWidget window;
        auto* guard = new CloseGuard(&window, [&prints] { return &prints; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One print has failed, which would otherwise bring up the question; after letGo() the
        // same close goes through.
        guard->letGo();
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }

    void theQuestionSaysWhatIsLeftAndThatItIsKept()
    {
        QVERIFY(CloseGuard::question(0, 0).isEmpty());
        const QString both = CloseGuard::question(2, 3);
        QVERIFY(both.contains(CloseGuard::kPending.arg(2)));
        QVERIFY(both.contains(CloseGuard::kFailed.arg(3)));
        QVERIFY(both.endsWith(CloseGuard::kKept));
        // A count of zero leaves its sentence out instead of saying that none are waiting.
        QVERIFY(!CloseGuard::question(0, 1).contains(CloseGuard::kPending.arg(0)));
    }
};

QTEST_MAIN(TestCloseGuard)
#include "test_close_guard.moc"
