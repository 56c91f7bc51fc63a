#include "ui/root/pos_app.h"

#include "ui/messages/snack_bar_host.h"
#include "ui/messages/toast_host.h"
#include "ui/messages/top_banner_host.h"
#include "ui/root/field_in_view.h"
#include "ui/root/keyboard_lift.h"
#include "ui/root/keyboard_on_top.h"
#include "ui/root/modal_scrim.h"
#include "ui/root/page_lift.h"
#include "ui/root/tap_guard.h"
#include "ui/root/touch_keyboard.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/text_scale.h"
#include "ui/theme/theme_style.h"

#include <QApplication>
#include <QFontInfo>
#include <QLocale>
#include <QResizeEvent>
#include <QStackedWidget>

namespace {
constexpr int kThemeChangeMs = 200;
}

PosApp::PosApp(std::function<AuthenticationStatus()> sessionStatus, QWidget* parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_shownScheme(ColorScheme::light())
{
    setObjectName(QStringLiteral("posApp"));
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(locale);
    setLocale(locale);
    m_basePixelSize = QFontInfo(font()).pixelSize();

    m_stack->setObjectName(QStringLiteral("screenStack"));
    m_router = new AppRouter(m_stack, std::move(sessionStatus));
    m_snackBars = new SnackBarHost(this);
    m_toasts = new ToastHost(this);
    m_banners = new TopBannerHost(this);
    new ModalScrim(this);
    auto* taps = new TapGuard(this);
    connect(new KeyboardLift(this), &KeyboardLift::moved, taps, &TapGuard::moved);
    connect(new PageLift(m_stack, this), &PageLift::moved, taps, &TapGuard::moved);
    connect(new FieldInView(this), &FieldInView::scrolled, taps, &TapGuard::moved);
    new TouchKeyboard(this);
    new KeyboardOnTop(this);

    m_themeChange.setDuration(kThemeChangeMs);
    m_themeChange.setEasingCurve(QEasingCurve::Linear);
    m_themeChange.setStartValue(0.0);
    m_themeChange.setEndValue(1.0);
    connect(&m_themeChange, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        applyScheme(ColorScheme::mix(m_shownScheme, colorScheme(), t.toDouble()));
    });
    connect(&m_themeChange, &QVariantAnimation::finished, this, [this] {
        m_shownScheme = colorScheme();
        applyScheme(m_shownScheme);
    });

    ThemeStyle::markRoot(this, m_lightTheme);
    applyScheme(m_shownScheme);

    // The window holds the focus itself, so its activation puts no field's
    // cursor in the first screen: the on-screen keyboard builds its panel for
    // the first field that takes the focus, and that waits for the operator.
    setFocus(Qt::OtherFocusReason);
}

void PosApp::start()
{
    m_router->go(AppRoutes::login);
}

void PosApp::setLightTheme(bool lightTheme)
{
    if (lightTheme == m_lightTheme)
        return;
    m_lightTheme = lightTheme;
    ThemeStyle::markRoot(this, lightTheme);
    if (m_themeChange.state() == QAbstractAnimation::Running) {
        m_themeChange.stop();
        m_shownScheme = ColorScheme::mix(m_shownScheme, ColorScheme::forLightTheme(!lightTheme),
                                         m_themeChange.currentValue().toDouble());
    }
    m_themeChange.start();
}

void PosApp::applyScheme(const ColorScheme& scheme)
{
    // The style sheet first: re-polishing restores the palette it saw before.
    // The palette is the application's, because widgets under a style sheet
    // take theirs from the application rather than from their parent.
    setStyleSheet(ThemeStyle::styleSheetFor(scheme));
    const QPalette palette = ThemeStyle::paletteFor(scheme);
    QApplication::setPalette(palette);
    setPalette(palette);
}

void PosApp::setTextScale(double platformScale)
{
    m_textScale = clampTextScale(platformScale);
    QFont scaled = font();
    scaled.setPixelSize(qRound(m_basePixelSize * m_textScale));
    setFont(scaled);
}

void PosApp::resizeEvent(QResizeEvent* event)
{
    m_stack->setGeometry(rect());
    QWidget::resizeEvent(event);
}
