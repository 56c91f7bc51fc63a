/*
 * Puts an app bar over the preferences view and ties the controller's work to the page's life:
 * loading starts with it and the controller is closed with it.
 */
#include "features/session/terminal/presentation/app_prefs_page.h"

#include "features/session/terminal/presentation/app_prefs_view.h"
#include "features/session/terminal/presentation/terminal_setup_controller.h"
#include "ui/widgets/app_bar.h"

#include <QVBoxLayout>

AppPrefsPage::AppPrefsPage(std::shared_ptr<TerminalSetupController> controller, AuthController* auth,
                           SessionUser user, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("appPrefsPage"));

    auto* appBar = new AppBar(QStringLiteral("Preferencias"), this);

    m_view = new AppPrefsView(m_controller.get(), auth, std::move(user), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_view, 1);


    // Comes last, when the view has already connected to the controller and can show the loading.
    m_controller->loadRestaurants();
}

AppPrefsPage::~AppPrefsPage()
{
    // The view still exists here. It is deleted later, by ~QWidget, after m_controller has been
    // released, so its own destruction must not use the controller.
    m_controller->close();
}
