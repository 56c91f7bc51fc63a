/*
 * Declares the widget of the setup form, which works on a TerminalSetupController and keeps
 * pointers to the child widgets it must reach again after they are built. Overriding resizeEvent
 * lets the arrangement follow the width.
 */
#pragma once

#include "ui/widgets/dropdown_field.h"
#include "features/session/sign_in/domain/session_entities.h"

#include <QPointer>
#include <QWidget>

class AuthController;
class LottieWidget;
class QBoxLayout;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class TerminalSetupController;

// The body of "/app-prefs": the animation and the form that chooses the
// restaurant and the terminal, side by side from a width of 731.
class AppPrefsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 731;

    AppPrefsView(TerminalSetupController* controller, AuthController* auth, SessionUser user,
                 QWidget* parent = nullptr);

    bool isSideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildForm();
    void onStateChanged();
    void render();
    void updateLayout();

    TerminalSetupController* m_controller;
    // A QPointer becomes null when the AuthController is destroyed, so test it before each use.
    QPointer<AuthController> m_auth;
    SessionUser m_user;

    QStackedLayout* m_pages;
    QWidget* m_loading;
    QWidget* m_content;
    // A QBoxLayout can change direction in place, so row and column need no second layout.
    QBoxLayout* m_split;
    QWidget* m_animationBox;
    LottieWidget* m_animation;
    QScrollArea* m_scroll;
    QBoxLayout* m_formLayout;
    DropdownField<Restaurant>* m_restaurants;
    DropdownField<Tpv>* m_tpvs;
    QPushButton* m_continue;
    QProgressBar* m_saving;
};
