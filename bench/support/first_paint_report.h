#pragma once

#include <QObject>

class QWidget;

// Watches a window and, once its first paint has drawn every widget of it,
// prints "painted <resident KiB>" on standard output and ends the event
// loop: what bench_startup reads.
class FirstPaintReport : public QObject {
public:
    using QObject::QObject;

    void watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
    bool m_seen = false;
};
