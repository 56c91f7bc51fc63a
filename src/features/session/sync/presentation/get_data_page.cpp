#include "features/session/sync/presentation/get_data_page.h"

#include "ui/messages/snack_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/pin/presentation/pin_route_argument.h"
#include "features/session/sync/presentation/sync_controller.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

GetDataPage::GetDataPage(std::shared_ptr<SyncController> controller, qint64 restaurantId, qint64 tpvId,
                         QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("getDataPage"));
    auto* spinner = new QProgressBar(this);
    spinner->setObjectName(QStringLiteral("getDataProgress"));
    spinner->setRange(0, 0); // busy: no known end
    spinner->setTextVisible(false);
    spinner->setFixedWidth(160);
    auto* text = new QLabel(kText, this);
    text->setObjectName(QStringLiteral("getDataText"));
    text->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(text);
    layout->addStretch();

    connect(m_controller.get(), &ControllerBase::stateChanged, this, &GetDataPage::onState);
    m_controller->syncTerminalData(restaurantId, tpvId);
}

void GetDataPage::onState()
{
    const SyncState& state = m_controller->state();
    if (state.status == BlocDataStatus::success) {
        if (AppRouter* router = AppRouter::of(this))
            router->go(AppRoutes::pinCode, PinRouteArgument{PinCodeScreenType::initialAccess}.toVariant());
    } else if (state.status == BlocDataStatus::failure) {
        showSnackBar(this, buildErrorSnackBar(this, state.message));
    }
}
