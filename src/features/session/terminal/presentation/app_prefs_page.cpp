#include "features/session/terminal/presentation/app_prefs_page.h"

#include "ui/router/app_router.h"
#include "features/session/terminal/presentation/app_prefs_view.h"
#include "features/session/terminal/presentation/terminal_setup_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

AppPrefsPage::AppPrefsPage(std::shared_ptr<TerminalSetupController> controller, AuthController* auth,
                           SessionUser user, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("appPrefsPage"));

    auto* appBar = new QWidget(this);
    appBar->setObjectName(QStringLiteral("appBar"));
    auto* back = new QToolButton(appBar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setArrowType(Qt::LeftArrow);
    back->setAutoRaise(true);
    auto* title = new QLabel(QStringLiteral("Preferencias"), appBar);
    title->setObjectName(QStringLiteral("appBarTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* barLayout = new QHBoxLayout(appBar);
    barLayout->addWidget(back);
    barLayout->addWidget(title, 1);

    m_view = new AppPrefsView(m_controller.get(), auth, std::move(user), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(m_view, 1);

    connect(back, &QToolButton::clicked, this, [this] {
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });

    m_controller->loadRestaurants();
}

AppPrefsPage::~AppPrefsPage()
{
    m_controller->close();
}
