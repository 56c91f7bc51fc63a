#pragma once

#include "model/enums/status_enums.h"
#include "ui/theme/color_scheme.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class AppRouter;
class QStackedWidget;
class SnackBarHost;
class ToastHost;
class TopBannerHost;

// The root view: the screen stack with its router, the overlay hosts of the
// messages, the light or dark colour scheme, the en_US locale and the
// clamped text scale. The router is built once and survives every theme
// change. Start-up gives it the session status to redirect on and feeds it
// the settings' theme flag.
class PosApp : public QWidget {
    Q_OBJECT
public:
    explicit PosApp(std::function<AuthenticationStatus()> sessionStatus, QWidget* parent = nullptr);

    AppRouter* router() const { return m_router; }
    QStackedWidget* stack() const { return m_stack; }
    SnackBarHost* snackBars() const { return m_snackBars; }
    ToastHost* toasts() const { return m_toasts; }
    TopBannerHost* banners() const { return m_banners; }

    // Goes to the first location, "/login".
    void start();

    // Switches every screen to the light or the dark scheme (over 200 ms).
    void setLightTheme(bool lightTheme);
    bool isLightTheme() const { return m_lightTheme; }
    const ColorScheme& colorScheme() const { return ColorScheme::forLightTheme(m_lightTheme); }

    // The platform's text scale, drawn clamped between 1.0 and 1.1.
    void setTextScale(double platformScale);
    double textScale() const { return m_textScale; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyScheme(const ColorScheme& scheme);

    QStackedWidget* m_stack;
    AppRouter* m_router;
    SnackBarHost* m_snackBars;
    ToastHost* m_toasts;
    TopBannerHost* m_banners;
    QVariantAnimation m_themeChange;
    ColorScheme m_shownScheme;
    bool m_lightTheme = true;
    double m_textScale = 1.0;
    int m_basePixelSize = 0;
};
