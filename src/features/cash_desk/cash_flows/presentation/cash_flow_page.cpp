/*
 * Builds the page once and redraws it from the controller's state at each stateChanged. Typing and
 * button presses go to CashFlowController; render then brings the form, the list and the page hold
 * up to date, and react compares the state with the previous one to print slips and report a
 * failed creation. A tile's request passes a permission ask and a confirmation before the
 * controller cancels anything. Input fields are rebuilt only when a creation ends, and tiles only
 * when the cash flows or the running cancellations change.
 */
#include "features/cash_desk/cash_flows/presentation/cash_flow_page.h"

#include "core/registry/service_registry.h"
#include "features/cash_desk/cash_flows/presentation/cash_flow_controller.h"
#include "features/cash_desk/cash_flows/presentation/cash_flow_tile.h"
#include "ui/messages/snack_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/permission_ask.h"
#include "ui/theme/breakpoints.h"
#include "ui/widgets/accept_gate.h"
#include "ui/widgets/confirm_action_dialog.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

CashFlowPage::CashFlowPage(ServiceRegistry& registry, ShiftScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
    , m_controller(registry.get<CashFlowController>())
    , m_printing(registry.get<PrintRequests>())
{
    setObjectName(QStringLiteral("cashFlowPage"));
    auto* appBar = new AppBar(QStringLiteral("Gestión de tesorería"), this);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("cashFlowCard"));
    m_card = card;
    auto* column = new QVBoxLayout(card);
    m_formHold = new RequestHold(this);
    m_formProgress = m_formHold->makeIndicator(card, QStringLiteral("cashFlowFormProgress"));
    m_fields = new QWidget(card);
    // Only the layout is made here; renderForm puts the fields into it.
    new QVBoxLayout(m_fields);
    m_deposit = new QPushButton(QStringLiteral("DEPOSITAR"), card);
    m_deposit->setObjectName(QStringLiteral("depositButton"));
    m_deposit->setProperty("posRole", QStringLiteral("outlinedButton"));
    m_outflow = new QPushButton(QStringLiteral("PAGOS/SALIDAS"), card);
    m_outflow->setObjectName(QStringLiteral("outflowButton"));
    m_outflow->setProperty("posRole", QStringLiteral("outlinedButton"));
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    auto* listTitle = new QLabel(QStringLiteral("Depósitos / Salidas"), card);
    listTitle->setObjectName(QStringLiteral("cashFlowListTitle"));
    m_listProgress = new QProgressBar(card);
    m_listProgress->setObjectName(QStringLiteral("cashFlowListProgress"));
    // A range from 0 to 0 makes the bar a busy indicator without a percentage.
    m_listProgress->setRange(0, 0);
    m_listArea = new QWidget();
    m_list = new QVBoxLayout(m_listArea);
    // The stretch stays the last item and keeps the tiles at the top; renderList inserts before it
    // and never removes it.
    m_list->addStretch();
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("cashFlowList"));
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setWidget(m_listArea);
    m_listScroll = scroll;
    // A shift without cash flows says so, where the list would stand.
    m_emptyList = new QLabel(QStringLiteral("No hay depósitos ni salidas en este turno"), card);
    m_emptyList->setObjectName(QStringLiteral("cashFlowEmptyList"));
    m_emptyList->setAlignment(Qt::AlignCenter);
    m_emptyList->setWordWrap(true);
    m_emptyList->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_formProgress);
    column->addWidget(m_fields);
    column->addWidget(m_deposit);
    column->addWidget(m_outflow);
    column->addWidget(divider);
    column->addWidget(listTitle);
    column->addWidget(m_listProgress);
    column->addWidget(scroll, 1);
    column->addWidget(m_emptyList, 1);

    auto* centre = new QHBoxLayout();
    centre->addWidget(card);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addLayout(centre, 1);

    m_formHold->guard({m_fields, m_deposit, m_outflow});
    m_gate = new AcceptGate({m_deposit, m_outflow}, m_formHold, this);
    m_pageHold = new RequestHold(this);
    // The back button has a hold of its own because a cancellation must keep the page open without
    // locking the form.
    m_pageHold->guard(appBar->backButton());

    connect(m_deposit, &QPushButton::clicked, this,
            [this] { QCoro::Task<void> creating = m_controller->createDeposit(currentShiftId()); });
    connect(m_outflow, &QPushButton::clicked, this,
            [this] { QCoro::Task<void> creating = m_controller->createOutflow(currentShiftId()); });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &CashFlowPage::render);
    m_controller->loadCashFlows();
    // Drawn once by hand, so the fields exist even if loading has published no change.
    render();
}

CashFlowPage::~CashFlowPage()
{
    // The controller is shared and may outlive the page, so its stream is stopped here.
    m_controller->close();
}

qint64 CashFlowPage::currentShiftId() const
{
    // Read anew at each press, so the shift current at that moment is used; with none set the id
    // is 0.
    return m_hooks.prefs().tpv.currentShiftId.value_or(0);
}

void CashFlowPage::render()
{
    const CashFlowState state = m_controller->state();
    const std::optional<CashFlowState> previous = m_previous;
    // Stored before the steps below, so that a render set off by one of them compares with this
    // state and does not report the same change again.
    m_previous = state;
    const bool wasSubmitting = previous && previous->formStatus == SendFormStatus::submitting;
    // The fields are made at the first render and again when a creation ends, taken or refused.
    // Rebuilding them at other changes would take the focus and cursor away while the user types.
    renderForm(state, !previous || (wasSubmitting && state.formStatus != SendFormStatus::submitting));
    renderList(state);
    m_pageHold->setHeld(state.formStatus == SendFormStatus::submitting || !state.deletingIds.isEmpty());
    react(previous, state);
}

void CashFlowPage::renderForm(const CashFlowState& state, bool rebuildFields)
{
    const bool submitting = state.formStatus == SendFormStatus::submitting;
    m_formHold->setHeld(submitting);
    m_fields->setVisible(!submitting);
    if (rebuildFields) {
        // The fields start again from the state's texts: empty after a
        // creation, kept after a refusal.
        for (LabeledTextField* old : {m_amount, m_comments}) {
            // At the first render there are no fields yet.
            if (!old)
                continue;
            old->setErrorText(std::nullopt); // holds nothing back while it goes
            old->hide();
            // Detaching takes the field out of the layout at once, while deleteLater waits for the
            // event loop, so a call still running inside it stays valid.
            old->setParent(nullptr);
            old->deleteLater();
        }
        m_amount = new LabeledTextField({.objectName = QStringLiteral("cashFlowAmountField"),
                                         .label = QStringLiteral("Cantidad"),
                                         .onChanged = [this](const QString& t) { m_controller->setCashFlowAmount(t); },
                                         .initialValue = state.amount.value(),
                                         .keyboardType = KeyboardType::number},
                                        m_fields);
        m_comments = new LabeledTextField({.objectName = QStringLiteral("cashFlowCommentsField"),
                                           .label = QStringLiteral("Comentarios"),
                                           .onChanged = [this](const QString& t) { m_controller->setCashFlowComments(t); },
                                           .initialValue = state.comments.value()},
                                          m_fields);
        // The gate watches the amount alone; the comments reach it through setReady below.
        m_gate->watch(m_amount);
        m_fields->layout()->addWidget(m_amount);
        m_fields->layout()->addWidget(m_comments);
    }
    // Set at each render, because fields just rebuilt do not carry the state's errors yet.
    m_amount->setErrorText(state.amountError);
    m_comments->setErrorText(state.commentsError);
    // Only emptiness counts here: "0" is filled, and its refusal shows through amountError
    // instead.
    const bool filled = !state.amount.value().isEmpty() && !state.comments.value().isEmpty();
    m_gate->setReady(filled);
}

void CashFlowPage::renderList(const CashFlowState& state)
{
    const bool loading = state.listStatus == BlocDataStatus::loading;
    m_listProgress->setVisible(loading);
    m_listArea->setVisible(!loading);
    // During loading the text for an empty list stays hidden, so the page does not claim there are
    // no cash flows before the list has come.
    const bool empty = !loading && state.cashFlows.isEmpty();
    m_emptyList->setVisible(empty);
    m_listScroll->setVisible(!empty);
    // Spares the tiles when only the form changed; otherwise each key typed would rebuild them and
    // shut one that is slid open. m_shownDeletingIds starts unset, which equals no list, so the
    // first render gets past this check even when both lists are empty.
    if (state.cashFlows == m_shownFlows && state.deletingIds == m_shownDeletingIds)
        return;
    m_shownFlows = state.cashFlows;
    m_shownDeletingIds = state.deletingIds;
    // Stops at the stretch: with three tiles the count goes 4, 3, 2, 1.
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt gives the layout item to the caller, and deleting it does not delete its widget,
        // which is why the two are disposed of separately.
        delete item;
    }
    for (const CashFlow& flow : state.cashFlows) {
        auto* tile = new CashFlowTile(flow, state.isDeleting(flow.id), m_listArea);
        connect(tile, &CashFlowTile::deleteRequested, this, &CashFlowPage::askToDelete);
        // The place just before the stretch keeps the tiles in the state's order.
        m_list->insertWidget(m_list->count() - 1, tile);
    }
}

void CashFlowPage::react(const std::optional<CashFlowState>& previous, const CashFlowState& state)
{
    // True only in the render where the field takes the value: submitting to success counts,
    // success to success does not. A redraw for another reason therefore neither prints nor warns
    // again.
    const auto became = [&](auto field, auto value) { return state.*field == value && (!previous || (*previous).*field != value); };
    const bool created = became(&CashFlowState::formStatus, SendFormStatus::success);
    // One slip per confirmed cancellation, also when several overlap.
    const bool deleted = previous && state.cancellationsConfirmed != previous->cancellationsConfirmed;
    // lastCashFlow is blank from the start of a request until one succeeds, so a blank one has no
    // slip to print.
    if ((created || deleted) && state.lastCashFlow != CashFlow::blank()) {
        m_printing->add(PrintRequestedEvent{
            PrintCashFlowEvent{state.lastCashFlow, m_hooks.employee().name, m_hooks.prefs().tpv.name}});
    }
    if (became(&CashFlowState::formStatus, SendFormStatus::failure))
        showSnackBar(this, buildErrorSnackBar(this, state.message));
}

void CashFlowPage::askToDelete(const CashFlow& cashFlow)
{
    askPermission(this, m_hooks.employee(), RolePermission::deleteOpenTicketItems,
                  [self = QPointer(this), cashFlow] {
                      // The page may have been destroyed while the permission was being asked.
                      if (!self)
                          return;
                      ConfirmActionDialog::ask(self, QStringLiteral("¿Estás seguro que deseas eliminar este gasto?"),
                                               [self, cashFlow](QDialog& dialog) {
                                                   dialog.accept();
                                                   // Checked again, since the page can also go while
                                                   // the confirmation is open. The cash flow is a copy,
                                                   // so it does not depend on the tile, which may have
                                                   // been replaced by then.
                                                   if (self) {
                                                       QCoro::Task<void> removing =
                                                           self->m_controller->removeCashFlow(cashFlow);
                                                   }
                                               });
                  });
}

void CashFlowPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Half the window, raised, from 731 on; the whole width and flat below.
    const bool wide = !Breakpoints::isNarrowerThan(this, Breakpoints::expanded);
    // m_card is declared as a plain widget but holds the QFrame made in the constructor.
    auto* card = static_cast<QFrame*>(m_card);
    card->setFrameShape(wide ? QFrame::StyledPanel : QFrame::NoFrame);
    // In a window 1000 wide the card gets at most 500. QWIDGETSIZE_MAX lifts that limit again once
    // the page turns narrow.
    card->setMaximumWidth(wide && window() ? window()->width() / 2 : QWIDGETSIZE_MAX);
}
