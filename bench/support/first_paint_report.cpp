#include "first_paint_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

qint64 residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

void FirstPaintReport::watch(QWidget* window)
{
    m_window = window;
    qApp->installEventFilter(this);
}

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event)
{
    // A window whose widgets cover it opaquely gets no paint event of its
    // own; the first paint event of the window's pass comes before the rest
    // of it is drawn: the frame is whole once the pass has ended.
    if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == m_window) {
        m_seen = true;
        QTimer::singleShot(0, qApp, [] {
            std::printf("painted %lld\n", static_cast<long long>(residentKib()));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}
