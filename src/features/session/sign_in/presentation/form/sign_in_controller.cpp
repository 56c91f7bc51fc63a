/*
 * Holds the sign-in form's state and publishes a changed copy of it for each step. Edits go
 * through publishEdited, which checks both inputs again and resets the status. validateForm only
 * checks and publishes; the request starts in submitSignIn, which awaits the use case and then
 * publishes failure or success. m_signingIn makes those two ignore calls during a request, while
 * edits stay possible.
 */
#include "features/session/sign_in/presentation/form/sign_in_controller.h"

#include "features/session/sign_in/domain/usecases/sign_in.h"

#include <QPointer>

SignInController::SignInController(std::shared_ptr<SignIn> signIn, QObject* parent)
    : Controller<SignInState>(SignInState{}, parent), m_signIn(std::move(signIn))
{
}

SignInController::~SignInController() = default;

void SignInController::publishEdited(SignInState next)
{
    next.isValid = allInputsValid(next.email, next.password);
    next.status = SendFormStatus::invalid;
    emitState(std::move(next));
}

void SignInController::emailChanged(const QString& text)
{
    SignInState next = state();
    next.email = next.email.edited(text);
    publishEdited(std::move(next));
}

void SignInController::passwordChanged(const QString& text)
{
    SignInState next = state();
    next.password = next.password.edited(text);
    publishEdited(std::move(next));
}

void SignInController::togglePasswordVisibility()
{
    SignInState next = state();
    next.obscurePassword = !next.obscurePassword;
    next.status = SendFormStatus::invalid;
    emitState(std::move(next));
}

void SignInController::validateForm()
{
    if (m_signingIn)
        return;
    SignInState next = state();
    // Feeding each input its own value marks even an untouched field as edited.
    next.email = next.email.edited(next.email.value());
    next.password = next.password.edited(next.password.value());
    next.isValid = allInputsValid(next.email, next.password);
    next.status = SendFormStatus::validating;
    emitState(next);
    if (next.isValid) {
        next.status = SendFormStatus::validate;
        emitState(std::move(next));
    }
}

QCoro::Task<void> SignInController::submitSignIn()
{
    if (m_signingIn)
        co_return;
    m_signingIn = true;
    QPointer<SignInController> self(this);
    // This copy keeps the use case alive should the controller be destroyed during the await; self
    // then turns null and no member is touched.
    const auto signIn = m_signIn;
    SignInState submitting = state();
    submitting.status = SendFormStatus::submitting;
    emitState(submitting);

    // Built apart from the co_await: GCC 12 destroys a braced temporary of a
    // co_await expression twice.
    const SignInCredentials credentials{submitting.email.value(), submitting.password.value()};
    const Result<SessionUser> result = co_await (*signIn)(credentials);
    if (!self)
        co_return;
    m_signingIn = false;
    // Read again, since edits made during the request would be lost if submitting were reused.
    SignInState next = state();
    result.fold(
        [&](const Failure& failure) {
            next.status = SendFormStatus::failure;
            next.message = failure.message();
        },
        [&](const SessionUser& user) {
            next.status = SendFormStatus::success;
            next.user = user;
        });
    emitState(std::move(next));
}
