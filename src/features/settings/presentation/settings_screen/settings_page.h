#pragma once

#include "model/enums/screen_enums.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ConfigurationController;
class TouchCheckBox;
class QLabel;
class QVBoxLayout;

// "/settings": the menu (printers, kitchen screens, colour scheme,
// sign-out) and, on a window wider than the compact breakpoint, the chosen
// sub-view beside it. Everything it shows lives in the application-wide
// configuration.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    struct Views {
        std::function<QWidget*(QWidget* parent)> printers;
        std::function<QWidget*(QWidget* parent)> kitchenDevices;
        // Opens the sign-out confirmation over the page.
        std::function<void(QWidget* page)> signOut;
    };

    SettingsPage(ConfigurationController* configuration, Views views, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void stateChanged();
    void choose(SettingView view, const QString& narrowRoute);
    // Puts the chosen sub-view beside the menu, or none on a narrow window.
    void placeSecondPane();
    QWidget* menuEntry(const QString& text, const QString& objectName, std::function<void()> action);

    QPointer<ConfigurationController> m_configuration;
    Views m_views;
    QWidget* m_secondPane;
    QVBoxLayout* m_secondLayout;
    QLabel* m_themeText;
    TouchCheckBox* m_themeSwitch;
    std::optional<SettingView> m_shownView;
    QWidget* m_shown = nullptr;
};
