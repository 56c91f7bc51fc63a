#include "app/bootstrap.h"
#include "app/pos_application.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// A landscape tablet-sized window, never larger than the screen.
QSize initialWindowSize(const QWidget& window)
{
    const QSize preferred(1280, 800);
    const QScreen* screen = window.screen();
    return screen ? preferred.boundedTo(screen->availableSize()) : preferred;
}

} // namespace

int main(int argc, char** argv)
{
    PosApplication app(argc, argv);
    PosApplication::setOrganizationName(QStringLiteral("pos-terminal"));
    PosApplication::setApplicationName(QStringLiteral("pos-terminal"));

    BootstrapOutcome outcome = bootstrap();
    std::unique_ptr<QWidget> window = outcome.window ? std::move(outcome.window)
                                                     : startupErrorWindow(outcome.error);
    window->setWindowTitle(QStringLiteral("Punto de venta"));
    window->resize(initialWindowSize(*window));
    // Shown once the event loop runs, then fixed at the size it was shown with.
    QTimer::singleShot(0, window.get(), [w = window.get()] {
        w->show();
        w->raise();
        w->activateWindow();
        w->setFixedSize(w->size());
    });
    return app.exec();
}
