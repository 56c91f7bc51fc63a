/*
 * Maps one ShiftState onto a loading or retry view, an open form and a cash closing that share a
 * column. User actions go to the controller, and its stateChanged brings control back to render(),
 * which also notices a successful opening and starts the session reload that ends in loadShift.
 * History and closing run in sheets with controllers of their own; printing goes out as events.
 * Work that can finish after the page is gone is tied to it by a QPointer or a connection context.
 */
#include "features/cash_desk/shift/presentation/shift_page.h"

#include "core/registry/service_registry.h"
#include "features/cash_desk/shift/domain/cash_closing_figures.h"
#include "features/cash_desk/shift/presentation/cash_closing_view.h"
#include "features/cash_desk/shift/presentation/close_shift_controller.h"
#include "features/cash_desk/shift/presentation/close_shift_dialog.h"
#include "features/cash_desk/shift/presentation/closed_shifts_controller.h"
#include "features/cash_desk/shift/presentation/closed_shifts_list.h"
#include "features/cash_desk/shift/presentation/open_shift_form.h"
#include "features/cash_desk/shift/presentation/shift_controller.h"
#include "features/cash_desk/shift/presentation/shift_page_parts.h"
#include "ui/messages/snack_bar.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/permission_ask.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/load_state_view.h"

#include <QPointer>
#include <QToolButton>

// The views are built and the signals connected before the first load: QCoro tasks start running
// at once, so a load may publish a state before it returns, and render() needs all the view
// pointers by then.
ShiftPage::ShiftPage(ServiceRegistry& registry, ShiftScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_hooks(std::move(hooks))
    , m_controller(registry.get<ShiftController>())
    , m_printing(registry.get<PrintRequests>())
{
    setObjectName(QStringLiteral("shiftPage"));
    auto* appBar = new AppBar(QStringLiteral("Turno"), this);
    auto* history = shift_page_parts::barButton(appBar, QStringLiteral("shiftHistoryButton"), QStringLiteral("Historial"));
    m_print = shift_page_parts::barButton(appBar, QStringLiteral("shiftPrintButton"), QStringLiteral("Imprimir"));
    appBar->addAction(history);
    appBar->addAction(m_print);

    m_load = new LoadStateView({QStringLiteral("shiftProgress"), QStringLiteral("shiftLoadError"),
                                QStringLiteral("shiftRetryButton")},
                               this);
    m_form = new OpenShiftForm(this);
    m_closing = new CashClosingView(this);
    shift_page_parts::layOut(this, appBar, {m_load, m_form, m_closing});

    connect(history, &QToolButton::clicked, this, [this] {
        askPermission(this, m_hooks.employee(), RolePermission::viewCashClosing, [self = QPointer(this)] {
            if (self)
                self->openHistory();
        });
    });
    connect(m_print, &QToolButton::clicked, this, [this] {
        askPermission(this, m_hooks.employee(), RolePermission::viewCashClosing, [self = QPointer(this)] {
            if (self)
                self->printReport();
        });
    });
    // Retries the id the controller last asked for, not the session's, since a shift found by
    // findOpenShift may not have reached the session's prefs.
    connect(m_load, &LoadStateView::retryRequested, this, [this] {
        QCoro::Task<void> loading = m_controller->loadShift(m_controller->state().requestedShiftId);
    });
    connect(m_form, &OpenShiftForm::amountChanged, m_controller.get(), &ShiftController::setOpenShiftAmount);
    connect(m_form, &OpenShiftForm::submitted, this, [this] {
        const AppPrefs prefs = m_hooks.prefs();
        QCoro::Task<void> opening =
            m_controller->submitOpenShift(m_hooks.employee().id, prefs.restaurant.id, prefs.tpv.id);
    });
    connect(m_closing, &CashClosingView::manageCashFlowsRequested, this, &ShiftPage::openCashFlows);
    connect(m_closing, &CashClosingView::closeRequested, this, [this] { QCoro::Task<void> closing = startClose(); });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &ShiftPage::render);
    // render() also reads the hooks, such as the receipt printers that decide whether the print
    // button shows, so their controllers must trigger it too.
    for (const QPointer<ControllerBase>& publisher : m_hooks.publishers) {
        if (publisher)
            connect(publisher.data(), &ControllerBase::stateChanged, this, &ShiftPage::render);
    }

    // A missing current shift and a stored 0 both become 0 and mean that no shift is known. With
    // id 12 the page loads shift 12; with 0 it clears the form's amount and searches by this
    // terminal's id.
    const qint64 current = m_hooks.prefs().tpv.currentShiftId.value_or(0);
    if (current != 0) {
        QCoro::Task<void> loading = m_controller->loadShift(current);
    } else {
        m_controller->resetOpenShiftAmount();
        QCoro::Task<void> finding = m_controller->findOpenShift(m_hooks.prefs().tpv.id);
    }
    render();
}

ShiftPage::~ShiftPage()
{
    m_controller->close();
}

// The page's sheets stand on the window's bottom edge, centred, as tall as
// their content asks.
static void openSheet(QDialog* sheet)
{
    BottomSheet::open(sheet);
}

// Runs on each state change of the controller and the publishers, so it must be repeatable:
// visibility is worked out afresh, while the one-off reactions at the end need a change of
// openStatus since the previous run.
void ShiftPage::render()
{
    const ShiftState& s = m_controller->state();
    // A shift that is open but not read (yet) has no report to print.
    const bool unread = s.shift.isEmpty() && s.requestedShiftId != 0;
    m_print->setVisible(!m_hooks.receiptPrinters().isEmpty() && !unread);
    const bool loading = s.status == BlocDataStatus::loading;
    // A shift that is open but could not be read is retried, never taken
    // for "no open shift": opening another would leave two open.
    const bool failed = !loading && s.loadFailed();
    m_load->present(loading, failed, s.message);
    m_form->setVisible(!loading && !failed && s.shift.isEmpty());
    m_closing->setVisible(!loading && !failed && !s.shift.isEmpty());
    m_form->render(s);
    m_closing->present(shift_page_parts::closing(s, false, m_hooks.employee()));

    // The new status is stored before anything reacts to it. afterOpenSucceeded() starts a
    // coroutine that may publish and re-enter render() at once; the nested call then finds success
    // already recorded and starts no second reload. On the first run previous is empty, which
    // differs from every status.
    const std::optional<SendFormStatus> previous = m_lastOpenStatus;
    m_lastOpenStatus = s.openStatus;
    if (s.openStatus == SendFormStatus::success && previous != SendFormStatus::success)
        afterOpenSucceeded();
    // A refused amount is told under its field; any other failure here.
    if (s.openStatus == SendFormStatus::failure && previous != SendFormStatus::failure
        && !s.amount.shownMessage()) {
        showSnackBar(this, buildErrorSnackBar(this, s.message.isEmpty() ? QStringLiteral("No se pudo abrir el turno")
                                                                         : s.message));
    }
}

// The coroutine lambda captures nothing and takes the page and the reload as parameters:
// parameters are copied into the coroutine's frame, while captures would vanish with the local run
// object when this method returns. Dropping the returned task does not stop the coroutine.
void ShiftPage::afterOpenSucceeded()
{
    // The session reads the new current shift first; the page then shows it.
    auto run = [](QPointer<ShiftPage> self, std::function<QCoro::Task<void>()> reload) -> QCoro::Task<void> {
        if (reload) {
            QCoro::Task<void> reloading = reload();
            co_await std::move(reloading);
        }
        if (!self)
            co_return;
        // The shift found open is the one asked for, whatever the session
        // could read.
        qint64 current = self->m_hooks.prefs().tpv.currentShiftId.value_or(0);
        // If the session still has no current shift, value_or gives 0; the id kept in the
        // controller's state, say 42, is then loaded instead.
        if (current == 0)
            current = self->m_controller->state().requestedShiftId;
        QCoro::Task<void> loading = self->m_controller->loadShift(current);
        co_await std::move(loading);
    };
    QCoro::Task<void> following = run(QPointer(this), m_hooks.reloadAppPrefs);
}

void ShiftPage::openHistory()
{
    auto controller = m_registry.get<ClosedShiftsController>();
    auto* sheet = new ClosedShiftsList(this, controller);
    QPointer<ClosedShiftsList> guard(sheet);
    connect(sheet, &ClosedShiftsList::shiftChosen, this, [this, guard](const Shift& shift) {
        AppRouter* router = AppRouter::of(this);
        if (!router || !guard)
            return;
        // The sheet steps aside while the closed shift is shown, and comes
        // back when that page is left.
        guard->hide();
        router->push(AppRoutes::shiftClosed, QVariant::fromValue(shift));
        // Asked after the push, because the pushed page's destruction is what brings the sheet
        // back. With the sheet as context, Qt drops the connection if the sheet goes first.
        if (QWidget* page = router->currentPage()) {
            connect(page, &QObject::destroyed, guard.data(), [guard] {
                if (guard)
                    guard->show();
            });
        }
    });
    openSheet(sheet);
    QCoro::Task<void> loading = controller->loadClosedShifts(m_hooks.prefs().tpv.id);
}

// Repeats the check by which render() hides the button, since the state can change between the
// click and the permission answer. The totals come from the cash flows held at this moment.
void ShiftPage::printReport()
{
    const ShiftState& s = m_controller->state();
    if (s.shift.isEmpty() && s.requestedShiftId != 0)
        return;
    const AppPrefs prefs = m_hooks.prefs();
    m_printing->add(PrintRequestedEvent{shift_page_parts::report(
        prefs, s.shift, m_hooks.employee().name, CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::deposit),
        CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::outflow), false)});
}

QCoro::Task<void> ShiftPage::startClose()
{
    // Both pointers live in the coroutine's frame and turn null if their object is destroyed
    // during the awaited reload. A vanished page ends the close; a vanished sales list counts as
    // nothing to name, so the sheet opens directly.
    QPointer<ShiftPage> self(this);
    QPointer<UnclosedSales> unclosed = m_hooks.unclosedSales;
    if (unclosed) {
        QCoro::Task<void> reading = unclosed->reload();
        co_await std::move(reading);
    }
    if (!self)
        co_return;
    if (!unclosed || unclosed->count() == 0) {
        openCloseSheet();
        co_return;
    }
    QString names;
    for (const QString& name : unclosed->names())
        names += QStringLiteral("\n• ") + name;
    ConfirmDialog::ask(this, QStringLiteral("Hay ventas sin cerrar"),
                       QStringLiteral("Estas ventas están cobradas, pero el back office no las ha cerrado y sus pagos "
                                      "no entrarán en este cierre de turno:")
                           + names
                           + QStringLiteral("\n\nReintenta su cierre desde \"Ventas sin cerrar\" en el menú. "
                                            "¿Continuar con el cierre del turno?"),
                       this, [self] {
                           if (self)
                               self->openCloseSheet();
                       });
}

// The drawer is asked to open as the sheet is prepared, before a close is confirmed. The
// controller gets the payment methods before the dialog is built on it.
void ShiftPage::openCloseSheet()
{
    m_printing->add(OpenCashDrawerEvent{m_hooks.receiptPrinters()});
    const ShiftState& s = m_controller->state();
    const QList<PaymentMethod> methods = m_hooks.paymentMethods();
    auto controller = m_registry.get<CloseShiftController>();
    controller->initCloseShift(methods);
    auto* sheet = new CloseShiftDialog(this, controller, s.shift, methods, m_hooks.employee().id);
    // Both totals are captured by value, so the report printed after the close uses these cents
    // whatever happens to the state's cash flows meanwhile.
    const money::Cents deposits = CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::deposit);
    const money::Cents outflows = CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::outflow);
    connect(sheet, &CloseShiftDialog::shiftClosed, this,
            [this, deposits, outflows](const Shift& closedShift, bool printReport, const QString& notice) {
                const AppPrefs prefs = m_hooks.prefs();
                if (printReport && !closedShift.isEmpty()) {
                    m_printing->add(PrintRequestedEvent{shift_page_parts::report(
                        prefs, closedShift, m_hooks.employee().name, deposits, outflows, true)});
                }
                if (!notice.isEmpty())
                    showSnackBar(this, buildInfoSnackBar(this, notice));
                // Id 0 stands for no shift: the page lets go of the closed one without waiting for
                // the session, whose prefs are reloaded next if that hook is set.
                QCoro::Task<void> clearing = m_controller->loadShift(0);
                if (m_hooks.reloadAppPrefs) {
                    QCoro::Task<void> reloading = m_hooks.reloadAppPrefs();
                }
            });
    openSheet(sheet);
}

void ShiftPage::openCashFlows()
{
    AppRouter* router = AppRouter::of(this);
    if (!router)
        return;
    router->push(AppRoutes::cashFlow);
    // When the cash-flow page is left the list is shown again from the store.
    if (QWidget* page = router->currentPage()) {
        connect(page, &QObject::destroyed, this, [self = QPointer(this)] {
            if (self)
                self->m_controller->watchShiftCashFlows(true);
        });
    }
}
