/*
 * Lets the user pick a restaurant and then a terminal, and has the choice saved. The dropdowns and
 * the button do no more than call the controller; its stateChanged runs onStateChanged, which
 * redraws the form through render and then reacts to a finished save or a failure. A finished save
 * is passed to the auth controller together with the user given at construction. Apart from that,
 * updateLayout arranges the animation and the form by the width of the window.
 */
#include "features/session/terminal/presentation/app_prefs_view.h"

#include "ui/messages/snack_bar.h"
#include "core/result/failure.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/terminal/presentation/terminal_setup_controller.h"
#include "platform/animation/lottie_widget.h"
#include "ui/widgets/touch_scrolling.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedLayout>

namespace {

QProgressBar* busyIndicator(const QString& name, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    // With both ends at 0 Qt draws a bar that keeps moving and claims no percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    return bar;
}

// Offers the entities by name, keeping the selected one.
template <typename T>
void fillDropdown(DropdownField<T>* field, const QList<T>& entities, const T& selected)
{
    // The items are built anew at each call, so the selection has to be handed over again with
    // them.
    std::vector<typename DropdownField<T>::Item> items;
    for (const T& entity : entities)
        items.push_back({entity, entity.name});
    field->setItems(std::move(items), selected);
}

} // namespace

AppPrefsView::AppPrefsView(TerminalSetupController* controller, AuthController* auth, SessionUser user,
                           QWidget* parent)
    : QWidget(parent), m_controller(controller), m_auth(auth), m_user(std::move(user))
{
    setObjectName(QStringLiteral("appPrefsView"));
    m_pages = new QStackedLayout(this);

    m_loading = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    auto* loadingBar = busyIndicator(QStringLiteral("terminalLoadProgress"), m_loading);
    loadingBar->setMaximumWidth(240);
    loadingLayout->addWidget(loadingBar, 0, Qt::AlignCenter);

    m_content = new QWidget(this);
    // The direction is provisional: updateLayout sets it by width at the end of the constructor
    // and on later resizes.
    m_split = new QBoxLayout(QBoxLayout::TopToBottom, m_content);
    m_split->setContentsMargins(0, 0, 0, 0);

    m_animationBox = new QWidget(m_content);
    m_animationBox->setObjectName(QStringLiteral("terminalAnimationBox"));
    auto* animationLayout = new QVBoxLayout(m_animationBox);
    m_animation = new LottieWidget(QStringLiteral(":/assets/json/pref_plc.json"), m_animationBox);
    m_animation->setObjectName(QStringLiteral("terminalAnimation"));
    m_animation->setFixedSize(250, 250);
    animationLayout->addWidget(m_animation, 0, Qt::AlignCenter);

    m_scroll = new QScrollArea(m_content);
    m_scroll->setObjectName(QStringLiteral("terminalForm"));
    m_scroll->setWidgetResizable(true);
    TouchScrolling::enable(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // buildForm also creates m_formLayout, the dropdowns, the button and the saving bar. It must
    // run before updateLayout and render, which use them unchecked.
    m_scroll->setWidget(buildForm());

    // The order counts: updateLayout sets the stretches by index, 0 for the animation and 1 for
    // the form.
    m_split->addWidget(m_animationBox);
    m_split->addWidget(m_scroll);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_content);

    connect(m_controller, &TerminalSetupController::stateChanged, this, &AppPrefsView::onStateChanged);
    updateLayout();
    // Draws the state the controller already holds, since stateChanged tells of later changes.
    render();
}

QWidget* AppPrefsView::buildForm()
{
    // Created without a parent; the scroll area takes ownership in setWidget.
    auto* form = new QWidget;
    m_formLayout = new QVBoxLayout(form);
    m_formLayout->setContentsMargins(24, 0, 24, 0);

    auto* intro = new QLabel(
        QStringLiteral("Antes de continuar, selecciona el restaurante y el tipo de dispositivo a utilizar"), form);
    intro->setObjectName(QStringLiteral("terminalIntro"));
    intro->setAlignment(Qt::AlignCenter);
    intro->setWordWrap(true);

    m_restaurants = new DropdownField<Restaurant>(
        QStringLiteral("restaurantDropdown"), {}, std::nullopt,
        [this](const Restaurant& restaurant) { m_controller->selectRestaurant(restaurant); },
        QStringLiteral("Selecciona un restaurante"), {}, form);
    m_tpvs = new DropdownField<Tpv>(
        QStringLiteral("tpvDropdown"), {}, std::nullopt, [this](const Tpv& tpv) { m_controller->selectTpv(tpv); },
        QStringLiteral("Selecciona el TPV"), {}, form);

    m_continue = new QPushButton(QStringLiteral("Continuar"), form);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setProperty("posRole", QStringLiteral("filledButton"));
    m_saving = busyIndicator(QStringLiteral("terminalSaveProgress"), form);

    // Has to stay the first item, because updateLayout changes its weight as index 0. The stretch
    // at the end keeps its weight: both at 1 centre the form, while 0 here moves it to the top.
    m_formLayout->addStretch(1);
    m_formLayout->addWidget(intro);
    m_formLayout->addSpacing(20);
    m_formLayout->addWidget(m_restaurants);
    m_formLayout->addSpacing(12);
    m_formLayout->addWidget(m_tpvs);
    m_formLayout->addSpacing(20);
    m_formLayout->addWidget(m_continue);
    m_formLayout->addWidget(m_saving);
    m_formLayout->addStretch(1);

    connect(m_continue, &QPushButton::clicked, this,
            [this] { m_controller->saveTerminalSelection(m_user); });
    return form;
}

bool AppPrefsView::isSideBySide() const
{
    // The whole window's width decides, not the view's. For a view without a parent, window() is
    // the view itself.
    const QWidget* host = window();
    return (host ? host->width() : width()) >= kSideBySideWidth;
}

void AppPrefsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void AppPrefsView::updateLayout()
{
    const bool sideBySide = isSideBySide();
    m_split->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side the two share the width equally. Stacked, they share the height 3 to 5: of 800
    // pixels about 300 go to the animation and 500 to the form, as far as their minimum sizes
    // allow.
    m_split->setStretch(0, sideBySide ? 1 : 3);
    m_split->setStretch(1, sideBySide ? 1 : 5);
    // Centred beside the animation; from the top below it.
    m_formLayout->setStretch(0, sideBySide ? 1 : 0);
}

void AppPrefsView::onStateChanged()
{
    const TerminalSetupState& state = m_controller->state();
    render();
    // A finished save ends the handling here, with or without an auth controller, so no snack bar
    // follows it.
    if (state.saveStatus == BlocDataStatus::success) {
        if (m_auth)
            m_auth->setAuthenticated(m_user, state.savedPrefs);
        return;
    }
    // A failed save comes first. A failed load is announced when the connection is missing; with
    // another cause the form is redrawn and no snack bar appears.
    if (state.saveStatus == BlocDataStatus::failure)
        showSnackBar(this, buildErrorSnackBar(this, state.message));
    else if (state.loadStatus == BlocDataStatus::failure && state.failureCause == Failure::Cause::NoConnection)
        showSnackBar(this, buildErrorSnackBar(this, state.message));
}

void AppPrefsView::render()
{
    const TerminalSetupState& state = m_controller->state();
    // The busy page is for loading alone, so a failed load shows the form with whatever the state
    // holds.
    m_pages->setCurrentWidget(state.loadStatus == BlocDataStatus::loading ? m_loading : m_content);
    // Filled from the state on every redraw, so the dropdowns follow the controller's selection
    // and keep none of their own to be reconciled.
    fillDropdown(m_restaurants, state.restaurants, state.selectedRestaurant);
    fillDropdown(m_tpvs, state.offeredTpvs(), state.selectedTpv);
    // The terminal's dropdown stays out of sight until a restaurant is selected.
    const bool tpvOffered = !state.selectedRestaurant.isEmpty();
    m_tpvs->setVisible(tpvOffered);
    const bool saving = state.saveStatus == BlocDataStatus::loading;
    // During a save the bar takes the button's place, which also keeps a second press from
    // starting another save.
    m_continue->setVisible(!saving);
    // Both choices are needed: a restaurant without a terminal leaves the button visible but
    // disabled.
    m_continue->setEnabled(!state.selectedRestaurant.isEmpty() && !state.selectedTpv.isEmpty());
    m_saving->setVisible(saving);
}
