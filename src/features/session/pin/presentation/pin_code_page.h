#pragma once

#include "features/session/pin/presentation/lock_overlay.h"
#include "model/enums/screen_enums.h"
#include "model/staff/employee.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class PinCodeView;
class PinController;

// What the PIN screen needs from the rest of the application.
struct PinScreenHooks {
    // Makes the employee signed in by PIN the current one.
    std::function<void(const Employee&)> setCurrentEmployee;
};

// The screen of "/pincode". For a permission it has a back control and
// closes with true once a PIN with the permission is entered; the first
// access leads to the sale screen; the resumed access cannot be left
// except by a valid PIN and is shown above any open dialog.
class PinCodePage : public QWidget {
    Q_OBJECT
public:
    PinCodePage(std::shared_ptr<PinController> controller, PinCodeScreenType type,
                std::optional<RolePermission> role, PinScreenHooks hooks, QWidget* parent = nullptr);
    ~PinCodePage() override;

    PinCodeScreenType type() const { return m_type; }
    PinCodeView* view() const { return m_view; }
    LockOverlay* overlay() const { return m_overlay; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onSignedIn(const Employee& employee);
    void onPermissionGranted();
    void goBack();

    std::shared_ptr<PinController> m_controller;
    PinCodeScreenType m_type;
    PinScreenHooks m_hooks;
    PinCodeView* m_view;
    QPointer<LockOverlay> m_overlay;
};
