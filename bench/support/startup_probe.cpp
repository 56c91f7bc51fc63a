// Started by bench_startup, once per measured start: shows a bare Qt window
// ("bare") or the terminal as its main() starts it ("terminal", with the
// data folder the environment gives), and when the window paints its first
// frame prints "painted <resident KiB>" and quits.

#include "app/bootstrap.h"
#include "app/pos_application.h"
#include "core/registry/service_registry.h"

#include <QFile>
#include <QTextStream>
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

// Reports the first paint of the window it watches, then ends the run.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            std::printf("painted %lld\n", static_cast<long long>(residentKib()));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PosApplication app(argc, argv);
    PosApplication::setOrganizationName(QStringLiteral("pos-terminal"));
    PosApplication::setApplicationName(QStringLiteral("pos-terminal"));
    const bool terminal = argc > 1 && QByteArray(argv[1]) == "terminal";

    FirstPaint firstPaint;
    ServiceRegistry registry;
    std::unique_ptr<QWidget> window;
    if (terminal) {
        BootstrapOutcome outcome = bootstrap(registry);
        if (!outcome.window) {
            QTextStream(stderr) << outcome.error << Qt::endl;
            return 1;
        }
        window = std::move(outcome.window);
    } else {
        window = std::make_unique<QWidget>();
    }
    window->installEventFilter(&firstPaint);
    window->resize(1280, 800);
    window->show();
    const int status = app.exec();
    window.reset();
    shutDown(registry);
    return status;
}
