// Started by bench_startup, once per measured start: shows the terminal as
// its main() starts it, with the data folder the environment gives, and
// reports its first paint.

#include "app/bootstrap.h"
#include "app/pos_application.h"
#include "core/registry/service_registry.h"
#include "first_paint_report.h"
#include "platform/input/on_screen_keyboard.h"

#include <QTextStream>
#include <QWidget>

#include <optional>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    OnScreenKeyboard::choose();
    std::optional<KeyboardLanguageScope> keyboardLanguage(std::in_place);
    PosApplication app(argc, argv);
    keyboardLanguage.reset();
    PosApplication::setOrganizationName(QStringLiteral("pos-terminal"));
    PosApplication::setApplicationName(QStringLiteral("pos-terminal"));

    FirstPaintReport firstPaint;
    ServiceRegistry registry;
    BootstrapOutcome outcome = bootstrap(registry);
    if (!outcome.window) {
        QTextStream(stderr) << outcome.error << Qt::endl;
        return 1;
    }
    std::unique_ptr<QWidget> window = std::move(outcome.window);
    firstPaint.watch(window.get());
    window->resize(1280, 800);
    window->show();
    const int status = app.exec();
    window.reset();
    shutDown(registry);
    return status;
}
