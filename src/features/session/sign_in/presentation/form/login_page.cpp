/*
 * Connects the sign-in form to its controller and places the card over the background. Edits flow
 * from the form to the controller, and each state change comes back to be rendered, after which
 * its status decides the next step: submit, open the terminal choice or show an error. The page
 * also watches the session controller, if there is one, to report a start-up check that failed for
 * lack of a connection.
 */
#include "features/session/sign_in/presentation/form/login_page.h"

#include "core/result/failure.h"
#include "ui/messages/snack_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/widgets/card_shadow.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/sign_in/presentation/form/login_form.h"
#include "features/session/sign_in/presentation/form/sign_in_controller.h"
#include "features/session/sign_in/presentation/form/wave_background.h"

LoginPage::LoginPage(std::shared_ptr<SignInController> controller, AuthController* auth, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_auth(auth)
{
    setObjectName(QStringLiteral("loginPage"));
    // Created before the form, so that the form is stacked above it; Qt places later siblings on
    // top.
    m_background = new WaveBackground(this);
    m_form = new LoginForm(this);
    new CardShadow(m_form, ShadowLook{.blurRadius = 24, .offset = {0, 4}});

    SignInController* c = m_controller.get();
    connect(m_form, &LoginForm::emailEdited, c, &SignInController::emailChanged);
    connect(m_form, &LoginForm::passwordEdited, c, &SignInController::passwordChanged);
    connect(m_form, &LoginForm::togglePasswordRequested, c, &SignInController::togglePasswordVisibility);
    connect(m_form, &LoginForm::submitRequested, c, &SignInController::validateForm);
    connect(c, &SignInController::stateChanged, this, &LoginPage::onStateChanged);
    // The signal reports only later changes, so the starting state is drawn by hand.
    m_form->render(c->state());
    if (m_auth) {
        // Kept so that onSessionChanged can compare the old status with the new one.
        m_sessionStatus = m_auth->state().status;
        connect(m_auth, &AuthController::stateChanged, this, &LoginPage::onSessionChanged);
    }
}

void LoginPage::onSessionChanged()
{
    const AuthState& session = m_auth->state();
    // True only on the step from verifying to unauthenticated. A sign-out comes from authenticated
    // and so shows nothing here.
    const bool checkEnded = m_sessionStatus == AuthenticationStatus::verifying
                            && session.status == AuthenticationStatus::unauthenticated;
    m_sessionStatus = session.status;
    // Only an unreachable server is worth telling here; why else a stored
    // session did not resume stays in the session's state.
    if (checkEnded && session.failureCause == Failure::Cause::NoConnection)
        showSnackBar(this, buildErrorSnackBar(this, session.message));
}

LoginPage::~LoginPage()
{
    // Other owners may share the controller, so it is closed explicitly rather than left to its
    // last reference.
    m_controller->close();
}

double LoginPage::formWidthFactor(int windowWidth)
{
    // Both limits are inclusive: a window of 450 gives a form of 360, one of 451 gives 316 after
    // rounding.
    if (windowWidth <= 450)
        return 0.8;
    if (windowWidth <= 730)
        return 0.7;
    return 0.5;
}

void LoginPage::onStateChanged()
{
    const SignInState& state = m_controller->state();
    m_form->render(state);
    // Error texts can change the height the form needs, so it is placed again after each render.
    placeForm();
    switch (state.status) {
    case SendFormStatus::validate:
        // Validation and sending are two steps: the form asks only for validation, and this status
        // starts the sending.
        m_controller->submitSignIn();
        break;
    case SendFormStatus::success:
        if (state.user) {
            if (AppRouter* router = AppRouter::of(this))
                router->push(AppRoutes::appPrefs, QVariant::fromValue(*state.user));
        }
        break;
    case SendFormStatus::failure:
        // The earlier message is removed first, so repeated failures do not pile up.
        hideCurrentSnackBar(this);
        showSnackBar(this, buildErrorSnackBar(this, state.message));
        break;
    default:
        break;
    }
}

void LoginPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The page has no layout, so both children are given their geometry by hand at each resize.
    m_background->setGeometry(rect());
    placeForm();
}

void LoginPage::placeForm()
{
    const int windowWidth = window() ? window()->width() : width();
    // The factor applies to the window, but the form never exceeds the page. In a window of 1000
    // with a page of 800 the form is 500 wide and starts at x = 150.
    const int formWidth = qMin(width(), qRound(windowWidth * formWidthFactor(windowWidth)));
    const int heightForWidth = m_form->heightForWidth(formWidth);
    // Qt answers -1 when the height does not depend on the width; the size hint is used then. The
    // result is cut to the page's height, which keeps the top edge from going negative.
    const int formHeight = qMin(height(), heightForWidth > 0 ? heightForWidth : m_form->sizeHint().height());
    m_form->setGeometry((width() - formWidth) / 2, (height() - formHeight) / 2, formWidth, formHeight);
}
