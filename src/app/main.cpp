#include "app/bootstrap.h"
#include "app/pos_application.h"
#include "core/registry/service_registry.h"
#include "platform/input/on_screen_keyboard.h"
#include "platform/instance/single_instance.h"
#include "platform/process/quit_on_termination.h"

#include <QDebug>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const QString kAlreadyOpen =
    QStringLiteral("El punto de venta ya está abierto en este equipo. Usa la ventana que ya está abierta.");

// A landscape tablet-sized window, never larger than the screen.
QSize initialWindowSize(const QWidget& window)
{
    const QSize preferred(1280, 800);
    const QScreen* screen = window.screen();
    return screen ? preferred.boundedTo(screen->availableSize()) : preferred;
}

void bringForward(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

// Shown at once, ahead of everything queued for the event loop, then fixed
// at the size it was shown with.
void showWhenReady(QWidget* window)
{
    window->resize(initialWindowSize(*window));
    bringForward(window);
    window->setFixedSize(window->size());
}

} // namespace

int main(int argc, char** argv)
{
    // Every field can be filled by touch alone.
    OnScreenKeyboard::choose();
    std::optional<KeyboardLanguageScope> keyboardLanguage(std::in_place);
    PosApplication app(argc, argv);
    keyboardLanguage.reset();
    PosApplication::setOrganizationName(QStringLiteral("pos-terminal"));
    PosApplication::setApplicationName(QStringLiteral("pos-terminal"));
    // The drawer's version line; the build stamps the project's version.
    PosApplication::setApplicationVersion(QStringLiteral(POS_VERSION));
    const QuitOnTermination quitOnTermination;

    // A second copy would find the local store locked by the first.
    SingleInstance instance(supportFolder());
    if (!instance.claim()) {
        qInfo().noquote() << kAlreadyOpen;
        const std::unique_ptr<MessageWindow> message = messageWindow(QStringLiteral("Punto de venta"), kAlreadyOpen);
        message->showCentred();
        return app.exec();
    }

    // Everything start-up builds lives in this scope and is gone before the
    // application object: the store's box is closed while the event loop,
    // its file thread and the table of open boxes all still exist.
    ServiceRegistry registry;
    BootstrapOutcome outcome = bootstrap(registry);
    const bool started = outcome.window != nullptr;
    if (!started)
        qCritical().noquote() << outcome.error;
    std::unique_ptr<QWidget> window;
    if (started) {
        window = std::move(outcome.window);
        window->setWindowTitle(QStringLiteral("Punto de venta"));
        showWhenReady(window.get());
    } else {
        std::unique_ptr<MessageWindow> message = messageWindow(QStringLiteral("Error al iniciar"), outcome.error);
        message->showCentred();
        window = std::move(message);
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, window.get(),
                     [w = window.get()] { bringForward(w); });

    const int status = app.exec();
    window.reset();
    if (!shutDown(registry)) {
        // The store's opening is still running on its thread: ending here,
        // as the system would, keeps it from finishing among static
        // destructors.
        qWarning().noquote() << QStringLiteral("El almacén local no terminó de abrirse; el programa termina sin esperarlo.");
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
