#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop when the system asks the program to end (SIGTERM at a
// shutdown or log-out, SIGINT from a terminal), at once and without asking
// anyone, so that start-up's objects are torn down in order and main returns
// normally. One per process; the
// default handlers come back when it is destroyed.
class QuitOnTermination : public QObject {
    Q_OBJECT
public:
    explicit QuitOnTermination(QObject* parent = nullptr);
    ~QuitOnTermination() override;

private:
    void onSignal();

    QSocketNotifier* m_notifier = nullptr;
};
