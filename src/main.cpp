#include "core/startup/bootstrap.h"
#include "core/startup/pos_application.h"

#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    PosApplication app(argc, argv);
    PosApplication::setOrganizationName(QStringLiteral("pos-terminal"));
    PosApplication::setApplicationName(QStringLiteral("pos-terminal"));

    BootstrapOutcome outcome = bootstrap();
    std::unique_ptr<QWidget> window = outcome.window ? std::move(outcome.window)
                                                     : startupErrorWindow(outcome.error);
    // Shown once the event loop runs, then fixed at the size it was shown with.
    QTimer::singleShot(0, window.get(), [w = window.get()] {
        w->show();
        w->activateWindow();
        w->setFixedSize(w->size());
    });
    return app.exec();
}
