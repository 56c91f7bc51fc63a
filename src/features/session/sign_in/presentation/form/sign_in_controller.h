#pragma once

#include "core/state/controller.h"
#include "features/session/sign_in/presentation/form/sign_in_state.h"

#include <QCoro/QCoroTask>

#include <memory>

class SignIn;

// Drives the sign-in form: edits, validation and the sign-in request.
class SignInController : public Controller<SignInState> {
    Q_OBJECT
public:
    explicit SignInController(std::shared_ptr<SignIn> signIn, QObject* parent = nullptr);
    ~SignInController() override;

    void emailChanged(const QString& text);
    void passwordChanged(const QString& text);
    void togglePasswordVisibility();
    // Marks both inputs as edited; the status ends validate only when both
    // pass. Ignored while a sign-in runs, like submitSignIn: one sign-in at a
    // time, however often the form is submitted.
    void validateForm();
    QCoro::Task<void> submitSignIn();

private:
    void publishEdited(SignInState next);

    std::shared_ptr<SignIn> m_signIn;
    // Not part of the state: an edit during the request returns the status
    // to invalid while the request still runs.
    bool m_signingIn = false;
};
