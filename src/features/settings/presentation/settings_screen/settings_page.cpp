/*
 * Shows the settings menu and, when there is width for it, the chosen sub-view beside it. A menu
 * entry stores the choice in the configuration controller, and its state change comes back through
 * stateChanged() to placeSecondPane(), which swaps the sub-view. Resizing leads to the same
 * method, so the pane follows both the choice and the width. The controller may be null, and the
 * page then shows the light theme and no sub-view.
 */
#include "features/settings/presentation/settings_screen/settings_page.h"

#include "ui/widgets/touch_check_box.h"
#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/presentation/settings_screen/title_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/theme/breakpoints.h"
#include "ui/theme/icon_font.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    return line;
}

} // namespace

SettingsPage::SettingsPage(ConfigurationController* configuration, Views views, QWidget* parent)
    : QWidget(parent), m_configuration(configuration), m_views(std::move(views))
{
    setObjectName(QStringLiteral("settingsPage"));

    auto* menu = new QFrame(this);
    menu->setObjectName(QStringLiteral("settingsMenu"));
    menu->setFrameShape(QFrame::StyledPanel);
    auto* entries = new QVBoxLayout(menu);
    entries->addWidget(menuEntry(QStringLiteral("Impresoras"), QStringLiteral("settingsPrinters"),
                                 [this] { choose(SettingView::printers, AppRoutes::settingsPrinters); }));
    entries->addWidget(separator(menu));
    entries->addWidget(menuEntry(QStringLiteral("Pantallas de cocina"), QStringLiteral("settingsKitchenDevices"),
                                 [this] { choose(SettingView::kitchenDevices, AppRoutes::settingsKitchenDevices); }));
    entries->addWidget(separator(menu));

    auto* themeRow = new QHBoxLayout;
    m_themeText = new QLabel(menu);
    m_themeText->setObjectName(QStringLiteral("settingsThemeText"));
    m_themeSwitch = new TouchCheckBox(menu);
    m_themeSwitch->setObjectName(QStringLiteral("settingsThemeSwitch"));
    // Taps on the text work the switch as well, giving a larger target.
    m_themeSwitch->takeTapsOf(m_themeText);
    themeRow->addWidget(m_themeText, 1);
    themeRow->addWidget(m_themeSwitch);
    entries->addLayout(themeRow);
    entries->addWidget(separator(menu));

    auto* signOut = new QPushButton(iconFromGlyph(AppIcon::logout, QColor(0xF44336), 24), QStringLiteral("Cerrar sesión"), menu);
    signOut->setMinimumHeight(48);
    signOut->setObjectName(QStringLiteral("settingsSignOut"));
    signOut->setFlat(true);
    signOut->setStyleSheet(QStringLiteral("color: #F44336; text-align: left; padding: 12px;"));
    entries->addWidget(signOut);
    entries->addStretch();

    m_secondPane = new QWidget(this);
    m_secondPane->setObjectName(QStringLiteral("settingsSecondPane"));
    m_secondLayout = new QVBoxLayout(m_secondPane);
    m_secondLayout->setContentsMargins(0, 0, 0, 0);

    auto* row = new QHBoxLayout;
    row->addWidget(menu, 1);
    row->addWidget(m_secondPane, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTitleBar(QStringLiteral("Configuración"), this));
    layout->addLayout(row, 1);

    connect(m_themeSwitch, &QCheckBox::clicked, this, [this] {
        // The switch follows the stored setting, not the touch.
        m_themeSwitch->setChecked(m_configuration && !m_configuration->state().settings.lightTheme);
        if (m_configuration)
            m_configuration->toggleTheme();
    });
    connect(signOut, &QPushButton::clicked, this, [this] {
        if (m_views.signOut)
            m_views.signOut(this);
    });
    if (m_configuration)
        connect(m_configuration.data(), &ControllerBase::stateChanged, this, &SettingsPage::stateChanged);
    stateChanged();
}

// The button is made without a parent; the menu's layout adopts it when the caller adds it.
QWidget* SettingsPage::menuEntry(const QString& text, const QString& objectName, std::function<void()> action)
{
    auto* entry = new QPushButton(text);
    entry->setMinimumHeight(48);
    entry->setObjectName(objectName);
    entry->setFlat(true);
    entry->setStyleSheet(QStringLiteral("text-align: left; padding: 12px;"));
    connect(entry, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    return entry;
}

// The choice is stored at any width, so a window widened later shows it beside the menu. Below the
// medium breakpoint the sub-view's own route is pushed too.
void SettingsPage::choose(SettingView view, const QString& narrowRoute)
{
    if (m_configuration)
        m_configuration->selectSettingView(view);
    if (Breakpoints::isNarrowerThan(this, Breakpoints::medium)) {
        if (AppRouter* router = AppRouter::of(this))
            router->push(narrowRoute);
    }
}

void SettingsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSecondPane();
}

void SettingsPage::stateChanged()
{
    // The switch is on for the dark theme, while the text names the scheme not in use: a light
    // theme gives "Tema oscuro" with the switch off.
    const bool light = !m_configuration || m_configuration->state().settings.lightTheme;
    m_themeText->setText(light ? QStringLiteral("Tema oscuro") : QStringLiteral("Tema claro"));
    m_themeSwitch->setChecked(!light);
    placeSecondPane();
}

void SettingsPage::placeSecondPane()
{
    const bool wide = Breakpoints::isWiderThan(this, Breakpoints::compact);
    const SettingView selected = m_configuration ? m_configuration->state().selectedView : SettingView::none;
    // A narrow window counts as no choice: shrinking deletes the sub-view, and widening builds a
    // new one from the selectedView still stored.
    const SettingView wanted = wide ? selected : SettingView::none;
    m_secondPane->setVisible(wide);
    // Resizes and unrelated state changes end here, so the sub-view keeps its scroll position and
    // contents. m_shownView starts without a value, which differs from none too, so the first call
    // goes on.
    if (m_shownView == wanted)
        return;
    // Set before the sub-view is built, so a nested call for the same view returns early.
    m_shownView = wanted;
    // Deleting the widget also takes it out of the layout. The pointer is cleared because the new
    // view may be none, or its hook unset.
    delete m_shown;
    m_shown = nullptr;
    if (wanted == SettingView::printers && m_views.printers)
        m_shown = m_views.printers(m_secondPane);
    else if (wanted == SettingView::kitchenDevices && m_views.kitchenDevices)
        m_shown = m_views.kitchenDevices(m_secondPane);
    if (m_shown)
        m_secondLayout->addWidget(m_shown);
}
