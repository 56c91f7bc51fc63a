/*
 * Starts the download from the constructor, shows it as busy and follows the controller's state on
 * to the PIN entry or to a choice between retrying and signing out. A state change reaches
 * onState, which redraws through render and then navigates or shows the error. What is visible and
 * enabled is worked out in render from the controller's state and m_signingOut, so code that
 * changes m_signingOut has to call render afterwards.
 */
#include "features/session/sync/presentation/get_data_page.h"

#include "ui/messages/snack_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/pin_route_argument.h"
#include "features/session/sync/presentation/sync_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

GetDataPage::GetDataPage(std::shared_ptr<SyncController> controller, qint64 restaurantId, qint64 tpvId,
                         SignOut signOut, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_restaurantId(restaurantId), m_tpvId(tpvId),
      m_signOut(std::move(signOut))
{
    setObjectName(QStringLiteral("getDataPage"));
    m_spinner = new QProgressBar(this);
    m_spinner->setObjectName(QStringLiteral("getDataProgress"));
    m_spinner->setRange(0, 0); // busy: no known end
    m_spinner->setTextVisible(false);
    m_spinner->setFixedWidth(160);
    m_text = new QLabel(kText, this);
    m_text->setObjectName(QStringLiteral("getDataText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("getDataError"));
    m_error->setProperty("posRole", QStringLiteral("fieldError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);

    m_actions = new QWidget(this);
    m_retry = new QPushButton(kRetry, m_actions);
    m_retry->setObjectName(QStringLiteral("getDataRetry"));
    m_retry->setProperty("posRole", QStringLiteral("filledButton"));
    m_back = new QPushButton(kBackToSignIn, m_actions);
    m_back->setObjectName(QStringLiteral("getDataBackToSignIn"));
    m_back->setProperty("posRole", QStringLiteral("textButton"));
    // Without a sign-out function the button stays hidden: showing m_actions later does not bring
    // back a child that was hidden explicitly.
    m_back->setVisible(bool(m_signOut));
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addStretch();
    actions->addWidget(m_back);
    actions->addWidget(m_retry);
    actions->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(m_text);
    layout->addWidget(m_error);
    layout->addSpacing(20);
    layout->addWidget(m_actions);
    layout->addStretch();

    connect(m_retry, &QPushButton::clicked, this, &GetDataPage::download);
    connect(m_back, &QPushButton::clicked, this, &GetDataPage::backToSignIn);
    // Connected before the download is started, so that its first change of state already reaches
    // the page.
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &GetDataPage::onState);
    // stateChanged tells of later changes, so the state the controller holds now is drawn by hand.
    render();
    download();
}

void GetDataPage::download()
{
    // The returned task is dropped. The coroutine runs on without it, and the outcome arrives
    // through stateChanged.
    m_controller->syncTerminalData(m_restaurantId, m_tpvId);
}

void GetDataPage::backToSignIn()
{
    // A second press while a sign-out is under way must not start another.
    if (!m_signOut || m_signingOut)
        return;
    m_signingOut = true;
    render();
    // The page can be destroyed before the sign-out ends; the pointer is then null and the
    // continuation leaves everything alone.
    QPointer<GetDataPage> self(this);
    // Signed out, the router takes the session's screens away with this page.
    m_signOut().then([self](const std::optional<QString>& refusal) {
        if (!self)
            return;
        // Reset before the refusal is shown, so that both buttons work again and the operator can
        // retry either way.
        self->m_signingOut = false;
        self->render();
        if (refusal)
            showSnackBar(self, buildErrorSnackBar(self, *refusal));
    });
}

void GetDataPage::render()
{
    const SyncState& state = m_controller->state();
    const bool failed = state.status == BlocDataStatus::failure;
    m_spinner->setVisible(!failed);
    m_text->setVisible(!failed);
    // The state keeps its last message through a retry, so the text is taken on failure alone and
    // cleared otherwise.
    m_error->setText(failed ? state.message : QString());
    m_error->setVisible(failed);
    m_actions->setVisible(failed);
    m_retry->setEnabled(!m_signingOut);
    m_back->setEnabled(!m_signingOut);
}

void GetDataPage::onState()
{
    const SyncState& state = m_controller->state();
    render();
    if (state.status == BlocDataStatus::success) {
        // Where no router is found, the page stays as it is, with the spinner showing.
        if (AppRouter* router = AppRouter::of(this))
            router->go(AppRoutes::pinCode, PinRouteArgument{PinCodeScreenType::initialAccess}.toVariant());
    } else if (state.status == BlocDataStatus::failure) {
        showSnackBar(this, buildErrorSnackBar(this, state.message));
    }
}
