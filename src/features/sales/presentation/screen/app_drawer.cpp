/*
 * Builds the drawer as a column: a band with the names and the lock, a scrolling list of entries,
 * and the version label. Entries are made by addEntry, and their taps end in push, either directly
 * or once pushGuarded has asked for a permission. The names and the version are read from the
 * context by refresh(), while the unclosed sales and the failed prints signal their own changes.
 * The context is kept by reference, so it must outlive the drawer.
 */
#include "features/sales/presentation/screen/app_drawer.h"

#include "core/cash/unclosed_sales.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/permission_ask.h"
#include "ui/router/pin_route_argument.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/tinted_svg_view.h"
#include "ui/widgets/touch_scrolling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The label's own style sheet sets nothing but the size: 14 gives "font-size: 14px;". The faded
// tone is a dynamic property for the theme to select on.
QLabel* bandText(QWidget* parent, const QString& objectName, int pixelSize, bool faded)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // The colour is the theme's: the band's text follows the scheme.
    if (faded)
        label->setProperty("posTone", QStringLiteral("faded"));
    label->setStyleSheet(QStringLiteral("font-size: %1px;").arg(pixelSize));
    return label;
}

} // namespace

AppDrawer::AppDrawer(const SaleScreenContext& context, QWidget* parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("appDrawer"));
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    // The selector names this object, so the background does not cascade to the child widgets as a
    // bare rule would.
    setStyleSheet(QStringLiteral("#appDrawer { background: palette(window); }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("drawerBand"));
    band->setProperty("posRole", QStringLiteral("primaryBand"));
    auto* bandRow = new QHBoxLayout(band);
    auto* avatar = bandText(band, QStringLiteral("drawerAvatar"), 40, false);
    setIconGlyph(avatar, AppIcon::accountCircle, 40);
    bandRow->addWidget(avatar);
    auto* names = new QVBoxLayout;
    m_employee = bandText(band, QStringLiteral("drawerEmployee"), 16, false);
    m_tpv = bandText(band, QStringLiteral("drawerTpv"), 14, true);
    m_restaurant = bandText(band, QStringLiteral("drawerRestaurant"), 14, true);
    names->addWidget(m_employee);
    names->addWidget(m_tpv);
    names->addWidget(m_restaurant);
    // The stretch gives the names the spare width, which keeps the lock at the band's far edge.
    bandRow->addLayout(names, 1);
    auto* lock = new QToolButton(band);
    lock->setObjectName(QStringLiteral("drawerLockButton"));
    setIconGlyph(lock, AppIcon::lock, 24);
    lock->setMinimumSize(48, 48);
    lock->setAutoRaise(true);
    connect(lock, &QToolButton::clicked, this, [this] {
        // The router is looked up at each tap instead of being kept; without one the tap does
        // nothing.
        if (AppRouter* router = AppRouter::of(this))
            router->push(AppRoutes::pinCode, PinRouteArgument{PinCodeScreenType::resumedAccess}.toVariant());
    });
    bandRow->addWidget(lock);
    column->addWidget(band);
    auto* wave = new TintedSvgView(QStringLiteral(":/assets/img/wave_drawer.svg"), this);
    wave->setObjectName(QStringLiteral("drawerWave"));
    wave->setFixedHeight(kWaveHeight);
    column->addWidget(wave);
    column->addSpacing(8);

    auto* scroll = new QScrollArea(this);
    // The list then fills the viewport when it is shorter than it, which gives the stretch after
    // the last entry the room to hold the entries at the top.
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    // Must be set before the first addEntry, which appends to this layout.
    m_entries = new QVBoxLayout(list);
    addEntry(AppIcon::receipt, QStringLiteral("Recibos"), QStringLiteral("drawerReceipts"),
             [this] { pushGuarded(AppRoutes::receipts, RolePermission::viewAllReceipts); });
    addEntry(AppIcon::schedule, QStringLiteral("Turno"), QStringLiteral("drawerShift"), [this] { push(AppRoutes::shift); });
    // Sales charged but not closed by the back office, with how many wait.
    m_unclosed = addEntry(AppIcon::sync, QString(), QStringLiteral("drawerUnclosedSales"),
                          [this] { pushGuarded(AppRoutes::unclosedSales, RolePermission::acceptPayments); });
    // A change here re-reads everything refresh() covers, names and version included, whereas a
    // change in the failed prints updates just their own entry.
    if (m_context.hooks.unclosedSales)
        connect(m_context.hooks.unclosedSales.data(), &UnclosedSales::changed, this, &AppDrawer::refresh);
    addEntry(AppIcon::settings, QStringLiteral("Configuración"), QStringLiteral("drawerSettings"),
             [this] { pushGuarded(AppRoutes::settings, RolePermission::modifySettings); });
    auto* divider = new QFrame(list);
    divider->setFrameShape(QFrame::HLine);
    m_entries->addWidget(divider);
    addEntry(AppIcon::info, QStringLiteral("Soporte"), QStringLiteral("drawerSupport"), [this] { push(AppRoutes::support); });
    // Whatever did not reach its printer or screen, this run's and what an
    // earlier run kept, is always a touch away.
    m_failedPrints = addEntry(AppIcon::print, kFailedPrints.arg(0), QStringLiteral("drawerFailedPrints"),
                              [this] { push(AppRoutes::printFailure); });
    if (context.hooks.failedPrints)
        connect(context.hooks.failedPrints, &FailedPrints::changed, this, &AppDrawer::showFailedPrints);
    m_entries->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("drawerVersion"));
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setStyleSheet(QStringLiteral("color: #9E9E9E; font-weight: 700; font-style: italic;"));
    // The gaps are the layout's: a style sheet would reset a label's margins.
    column->addSpacing(kVersionGap);
    column->addWidget(m_version);
    // With the version hidden both gaps remain, leaving 32 pixels under the list.
    column->addSpacing(kVersionGap);
    // Has to come last: refresh() writes to the version label and to both counted entries, which
    // are created at different points above.
    refresh();
}

QPushButton* AppDrawer::addEntry(AppIcon icon, const QString& text, const QString& objectName,
                                 std::function<void()> action)
{
    // Created without a parent; adding it to m_entries makes it a child of the list widget, which
    // then owns it.
    auto* entry = new QPushButton(themedIcon(icon, QPalette::WindowText), text);
    entry->setObjectName(objectName);
    entry->setFlat(true);
    entry->setIconSize(QSize(24, 24));
    entry->setMinimumHeight(48);
    entry->setStyleSheet(QStringLiteral("text-align: left; padding: 12px 16px;"));
    // The action is moved into the connection, so it lives as long as the button stays connected
    // and can run on each tap.
    connect(entry, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    m_entries->addWidget(entry);
    return entry;
}

void AppDrawer::showFailedPrints()
{
    // Without the hook the count is 0 and the entry hides. A count of 3 reads "Impresiones
    // fallidas (3)".
    const int count = m_context.hooks.failedPrints ? m_context.hooks.failedPrints->count() : 0;
    m_failedPrints->setText(kFailedPrints.arg(count));
    m_failedPrints->setVisible(count > 0);
}

void AppDrawer::refresh()
{
    // Read once, so the terminal and the restaurant shown come from the same copy of the
    // preferences.
    const AppPrefs prefs = m_context.prefs();
    m_employee->setText(m_context.employee().name);
    m_tpv->setText(prefs.tpv.name);
    m_restaurant->setText(prefs.restaurant.name);
    const QString version = m_context.hooks.appVersion ? m_context.hooks.appVersion() : QString();
    // "1.4" shows as "v1.4". An empty version, or no hook to give one, hides the label instead of
    // leaving a lone "v".
    m_version->setText(version.isEmpty() ? QString() : QStringLiteral("v") + version);
    m_version->setVisible(!version.isEmpty());
    const int unclosed = m_context.hooks.unclosedSales ? m_context.hooks.unclosedSales->count() : 0;
    m_unclosed->setText(QStringLiteral("Ventas sin cerrar (%1)").arg(unclosed));
    // Like the failed prints, shown only while some wait.
    m_unclosed->setVisible(unclosed > 0);
    showFailedPrints();
}

void AppDrawer::push(const QString& route)
{
    if (AppRouter* router = AppRouter::of(this))
        router->push(route);
}

void AppDrawer::pushGuarded(const QString& route, RolePermission permission)
{
    // The employee is read at the tap, so the question concerns whoever is working then. The route
    // is copied into the callback because the parameter is a reference that may be gone when the
    // callback runs.
    askPermission(this, m_context.employee(), permission, [this, route] { push(route); });
}
