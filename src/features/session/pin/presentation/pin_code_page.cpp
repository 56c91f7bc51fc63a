/*
 * Hosts the PIN view and turns its signals into navigation: a sign-in sets the current employee
 * and moves on, a granted permission pops the page with true. For the first access and for
 * permissions the view sits in the page's own layout. For the resumed access the page stays empty
 * and showEvent() puts the view into a LockOverlay, which hideEvent() unlocks and the destructor
 * deletes.
 */
#include "features/session/pin/presentation/pin_code_page.h"

#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/pin/presentation/lock_overlay.h"
#include "features/session/pin/presentation/pin_code_view.h"
#include "features/session/pin/presentation/pin_controller.h"
#include "ui/widgets/back_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

PinCodePage::PinCodePage(std::shared_ptr<PinController> controller, PinCodeScreenType type,
                         std::optional<RolePermission> role, PinScreenHooks hooks, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_type(type), m_hooks(std::move(hooks)),
      m_view(new PinCodeView(m_controller.get(), type, role))
{
    setObjectName(QStringLiteral("pinCodePage"));
    connect(m_view, &PinCodeView::employeeSignedIn, this, &PinCodePage::onSignedIn);
    connect(m_view, &PinCodeView::permissionGranted, this, &PinCodePage::onPermissionGranted);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (type == PinCodeScreenType::permission) {
        auto* bar = new QHBoxLayout;
        auto* back = new BackButton(this);
        back->setObjectName(QStringLiteral("pinBack"));
        back->setAccessibleName(QStringLiteral("Atrás"));
        connect(back, &QToolButton::clicked, this, &PinCodePage::goBack);
        bar->addWidget(back);
        bar->addStretch();
        layout->addLayout(bar);
    }
    if (type == PinCodeScreenType::resumedAccess)
        return; // the view lives in the overlay, shown with the page
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->addWidget(m_view);
    layout->addLayout(body, 1);
}

PinCodePage::~PinCodePage()
{
    // The overlay is a child of the window and not of this page, so it would outlive the page.
    // Deleting it here also removes the view while m_controller, which the view uses through a raw
    // pointer, is still held.
    if (m_overlay) {
        m_overlay->unlock();
        delete m_overlay; // takes the view with it
    }
}

void PinCodePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Opens the overlay once: a page uncovered again still has it, and spontaneous events come
    // from the window system, such as a restored window.
    if (m_type != PinCodeScreenType::resumedAccess || m_overlay || event->spontaneous())
        return;
    // Created here and not in the constructor, because window() gives the main window only once
    // the page stands inside it.
    m_overlay = new LockOverlay(window());
    m_overlay->setContent(m_view);
    m_view->show();
    m_overlay->open();
    m_view->setFocus(Qt::OtherFocusReason);
}

void PinCodePage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The lock stays while the page is anywhere in the stack, even covered
    // by a page pushed above it; it goes when the page leaves the stack.
    auto* stack = qobject_cast<QStackedWidget*>(parentWidget());
    if (!m_overlay || (stack && stack->indexOf(this) >= 0))
        return;
    m_overlay->unlock();
    m_overlay->hide();
}

void PinCodePage::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's back: allowed except for the resumed access.
    if (event->key() == Qt::Key_Escape && m_type != PinCodeScreenType::resumedAccess) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PinCodePage::goBack()
{
    if (AppRouter* router = AppRouter::of(this))
        router->pop();
}

void PinCodePage::onSignedIn(const Employee& employee)
{
    // The employee is set before navigating, so the screen that appears next already finds the
    // current one. An empty hook is skipped.
    if (m_hooks.setCurrentEmployee)
        m_hooks.setCurrentEmployee(employee);
    AppRouter* router = AppRouter::of(this);
    if (!router)
        return;
    // The first access has no screen to return to and goes to the sale screen; the other types
    // uncover the page below.
    if (m_type == PinCodeScreenType::initialAccess)
        router->go(AppRoutes::sale);
    else
        router->pop();
}

void PinCodePage::onPermissionGranted()
{
    // The value true tells the opener that permission was given; goBack() pops without a value.
    if (AppRouter* router = AppRouter::of(this))
        router->pop(true);
}
