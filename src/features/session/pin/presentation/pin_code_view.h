#pragma once

#include "features/session/pin/presentation/pin_state.h"
#include "model/enums/screen_enums.h"

#include <QWidget>

#include <optional>

class PinController;
class PinDots;
class PinKeypad;
class QBoxLayout;
class QLabel;
class ShakeText;

// The PIN screen's body: the logo, the prompt or failure text, the four
// dots and the keypad. It holds the keyboard focus so that the hardware
// digits, Backspace and Enter work as the keypad does.
class PinCodeView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kPrompt = QStringLiteral("Introduce tu PIN");
    static constexpr int kExpandedWidth = 731;
    static constexpr QSize kLogoSize{200, 150};

    PinCodeView(PinController* controller, PinCodeScreenType type, std::optional<RolePermission> role,
                QWidget* parent = nullptr);

    PinCodeScreenType type() const { return m_type; }

    // The logo of the colour scheme shown (light or dark).
    QString logoPath() const { return m_logoPath; }
    QPalette::ColorRole messageRole() const;

    void onDigit(const QString& digits);
    void onDelete();

Q_SIGNALS:
    // A PIN sign-in of the first or the resumed access succeeded.
    void employeeSignedIn(const Employee& employee);
    // The PIN of an employee with the asked permission was entered.
    void permissionGranted();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void verify();
    void render(const PinState& previous);
    void applyLayout();
    void applyTheme();

    PinController* m_controller;
    PinCodeScreenType m_type;
    std::optional<RolePermission> m_role;
    PinState m_shown;
    QString m_logoPath;

    QBoxLayout* m_layout;
    QWidget* m_logoPart;
    QLabel* m_logo;
    ShakeText* m_text;
    PinDots* m_dots;
    PinKeypad* m_keypad;
};
