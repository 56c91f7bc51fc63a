#pragma once

#include "ui/messages/snack_bar.h"

#include <QObject>
#include <QPointer>
#include "core/clock/clock_timer.h"

#include <chrono>
#include <deque>

#include <QFrame>
class QWidget;

// Shows snack bars over the bottom of its root, one after the other: a bar
// asked for while another is shown waits for its turn.
class SnackBarHost : public QObject {
    Q_OBJECT
public:
    explicit SnackBarHost(QWidget* root);

    void show(const SnackBar& bar);
    // Takes the bar on screen away at once; the next one waiting follows.
    void hideCurrent();

    // The bar on screen (objectName "snackBar"), or nullptr.
    QFrame* currentBar() const { return m_view; }
    int queuedCount() const { return int(m_queue.size()); }

Q_SIGNALS:
    void barShown(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNext();
    void place();

    QWidget* m_root;
    std::deque<SnackBar> m_queue;
    QPointer<QFrame> m_view;
    ClockTimer m_timer;
};
