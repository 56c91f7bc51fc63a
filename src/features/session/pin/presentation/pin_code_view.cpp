/*
 * Shows the PIN entry and feeds it to the PinController. Digits from the keypad and the keyboard
 * meet in onDigit(), which updates the controller's PIN and calls verify() once it is full. The
 * controller answers through stateChanged; the view then copies the new state into m_shown, and
 * render() compares it with the previous one to update the widgets and emit its signals. Colours
 * and logo follow the surrounding scheme, and the layout follows the window's width.
 */
#include "features/session/pin/presentation/pin_code_view.h"

#include "ui/theme/theme_style.h"
#include "features/session/pin/presentation/pin_controller.h"
#include "features/session/pin/presentation/pin_dots.h"
#include "features/session/pin/presentation/pin_keypad.h"
#include "features/session/pin/presentation/shake_text.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>

namespace {

const QString kLightLogo = QStringLiteral(":/assets/img/app_logo.png");
const QString kDarkLogo = QStringLiteral(":/assets/img/app_logo_dark.png");

} // namespace

PinCodeView::PinCodeView(PinController* controller, PinCodeScreenType type, std::optional<RolePermission> role,
                         QWidget* parent)
    : QWidget(parent), m_controller(controller), m_type(type), m_role(role), m_shown(controller->state()),
      m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)), m_logoPart(new QWidget(this)),
      m_logo(new QLabel(m_logoPart)), m_text(new ShakeText(m_logoPart)), m_dots(new PinDots(m_logoPart)),
      m_keypad(new PinKeypad(this))
{
    setObjectName(QStringLiteral("pinCodeView"));
    setFocusPolicy(Qt::StrongFocus);
    m_logo->setObjectName(QStringLiteral("pinLogo"));
    m_logo->setFixedSize(kLogoSize);
    m_logo->setAlignment(Qt::AlignCenter);
    m_text->setObjectName(QStringLiteral("pinMessage"));

    auto* logoColumn = new QVBoxLayout(m_logoPart);
    logoColumn->setSpacing(0);
    logoColumn->addStretch();
    logoColumn->addWidget(m_logo, 0, Qt::AlignHCenter);
    logoColumn->addSpacing(16);
    logoColumn->addWidget(m_text);
    logoColumn->addSpacing(16);
    logoColumn->addWidget(m_dots, 0, Qt::AlignHCenter);
    logoColumn->addStretch();

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_logoPart);
    m_layout->addWidget(m_keypad);

    connect(m_keypad, &PinKeypad::digitPressed, this, &PinCodeView::onDigit);
    connect(m_keypad, &PinKeypad::deletePressed, this, &PinCodeView::onDelete);
    connect(m_controller, &ControllerBase::stateChanged, this, [this] {
        // The old state is copied before it is replaced, since render() needs both to tell a
        // change of status from a repeated one.
        const PinState previous = m_shown;
        m_shown = m_controller->state();
        render(previous);
    });

    applyTheme();
    // Passing the current state as the previous one draws it without a shake or a signal, even if
    // the controller already stands at failure or success.
    render(m_shown);
    applyLayout();
}

void PinCodeView::applyTheme()
{
    // The root view shows the scheme that the settings' light flag chooses.
    const ColorScheme& scheme = ThemeStyle::colorSchemeOf(this);
    const QString logo = scheme.isDark ? kDarkLogo : kLightLogo;
    // Theme events can come often; the path check avoids loading and scaling the same image again.
    if (logo != m_logoPath) {
        m_logoPath = logo;
        m_logo->setPixmap(QPixmap(m_logoPath).scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    m_dots->setColors(scheme.primary, scheme.outlineVariant);
}

// The palette's roles, not colours: the view may be built before it stands
// under the root view whose scheme it shows.
QPalette::ColorRole PinCodeView::messageRole() const
{
    return m_shown.loginStatus == BlocDataStatus::failure ? QPalette::BrightText : QPalette::WindowText;
}

void PinCodeView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The root view's scheme reaches the view as a new palette and a new
    // style sheet; either may come without the other.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::ParentChange)
        applyTheme();
}

void PinCodeView::onDigit(const QString& digits)
{
    // One key event can carry several digits (an input method, a paste):
    // they are typed one by one and stop at a full PIN.
    for (const QChar digit : digits) {
        // The PIN is read afresh for each digit, as setPin() and verify() may have changed it.
        // With one place left, a pasted "34" adds the 3 and verifies; the 4 is dropped if the PIN
        // is still full.
        const QString pin = m_controller->state().pin;
        if (pin.size() >= PinState::kPinLength)
            return;
        m_controller->setPin(pin + digit);
        if (m_controller->state().pin.size() == PinState::kPinLength)
            verify();
    }
}

void PinCodeView::onDelete()
{
    const QString pin = m_controller->state().pin;
    if (!pin.isEmpty())
        m_controller->setPin(pin.chopped(1));
}

void PinCodeView::verify()
{
    // The permission check needs both the permission type and a role; otherwise the PIN is used to
    // sign in.
    if (m_type == PinCodeScreenType::permission && m_role)
        m_controller->checkPermission(*m_role);
    else
        m_controller->loginWithPin();
}

void PinCodeView::keyPressEvent(QKeyEvent* event)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter repeats the check for a full PIN; with a shorter one the key is consumed without
        // effect.
        if (m_controller->state().pin.size() == PinState::kPinLength)
            verify();
        return;
    case Qt::Key_Backspace:
        onDelete();
        return;
    default:
        break;
    }
    // The whole text must be ASCII digits: "12" is typed in, while "1a" is passed on as a whole.
    // Keys not handled here, Escape among them, go on to the parent widget.
    if (digitsOnly.match(event->text()).hasMatch()) {
        onDigit(event->text());
        return;
    }
    QWidget::keyPressEvent(event);
}

void PinCodeView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // By now the view stands under its final parents, so the scheme is looked up again.
    applyTheme();
    setFocus(Qt::OtherFocusReason);
}

void PinCodeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void PinCodeView::applyLayout()
{
    // Measures the window and not the view; a window exactly kExpandedWidth wide already counts as
    // wide.
    const bool sideBySide = window()->width() >= kExpandedWidth;
    m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Index 0 is the logo part and index 1 the keypad, in the order the constructor added them.
    // Side by side they share the width 1:1; stacked, the keypad gets three parts of the height to
    // the logo's one.
    m_layout->setStretch(0, 1);
    m_layout->setStretch(1, sideBySide ? 1 : 3);
}

void PinCodeView::render(const PinState& previous)
{
    const PinState& state = m_shown;
    m_dots->setFilled(int(state.pin.size()));

    const bool failed = state.loginStatus == BlocDataStatus::failure;
    m_text->setText(failed ? state.message : kPrompt);
    m_text->setTextRole(messageRole());
    // Only the step into failure shakes the text. A state change that stays in failure does not,
    // but a second failure after another status in between does.
    if (failed && previous.loginStatus != BlocDataStatus::failure)
        m_text->shake();

    // Emitted only when success is newly reached, so later state changes do not sign the employee
    // in twice. It comes after the widgets are updated, since the receiver may navigate away.
    if (state.loginStatus == BlocDataStatus::success && previous.loginStatus != BlocDataStatus::success
        && state.employee)
        Q_EMIT employeeSignedIn(*state.employee);
    if (state.permissionStatus == BlocDataStatus::success && previous.permissionStatus != BlocDataStatus::success)
        Q_EMIT permissionGranted();
}
