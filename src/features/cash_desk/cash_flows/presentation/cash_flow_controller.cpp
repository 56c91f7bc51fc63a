/*
 * Keeps the cash-flow form, the list and the running cancellations in one CashFlowState, altered
 * through change. The list comes only from the subscribed stream: creating or cancelling records
 * the outcome, the message and the last cash flow, but leaves the list alone. Creations run one at
 * a time, while cancellations of different cash flows may overlap each other and a creation. The
 * coroutines watch the controller through a QPointer, since it can be destroyed while they wait.
 */
#include "features/cash_desk/cash_flows/presentation/cash_flow_controller.h"

#include "core/forms/amount_text.h"

#include <QPointer>

namespace {

// Why an amount typed is refused: not a number, past the limit, more than
// two decimals, or not above 0.
std::optional<QString> amountRefusal(const SimpleNumberInput& typed)
{
    const SimpleNumberInput edited = typed.edited(typed.value());
    if (std::optional<QString> message = edited.shownMessage())
        return message;
    const std::optional<double> amount = amount_text::read(typed.value());
    // Reached only when the input has no message of its own. Text that reads as no number, 0 and
    // negative amounts all get the same answer.
    if (!amount || *amount <= 0)
        return CashFlowController::kAmountAboveZeroText;
    return std::nullopt;
}

} // namespace

CashFlowController::CashFlowController(CreateCashFlow createCashFlow, WatchCashFlows watchCashFlows,
                                       DeleteCashFlow deleteCashFlow, QObject* parent)
    : Controller<CashFlowState>({}, parent)
    , m_createCashFlow(std::move(createCashFlow))
    , m_watchCashFlows(std::move(watchCashFlows))
    , m_deleteCashFlow(std::move(deleteCashFlow))
{
}

CashFlowController::~CashFlowController()
{
    // The stream is shared and could outlive this controller, so it is let go here even when close
    // was not called.
    cancelSubscription();
}

void CashFlowController::loadCashFlows()
{
    change([](CashFlowState& s) { s.listStatus = BlocDataStatus::loading; });
    // A second load drops the earlier stream first, so that two streams never write the list.
    cancelSubscription();
    Result<std::shared_ptr<CashFlowStream>> stream = m_watchCashFlows();
    if (stream.isFailure()) {
        // The cash flows already in the state stay; only the status and the message change.
        change([&](CashFlowState& s) {
            s.listStatus = BlocDataStatus::failure;
            s.message = stream.failure().message();
        });
        return;
    }
    m_subscription = stream.value();
    connect(m_subscription.get(), &CashFlowStream::delivered, this, [this](const QList<CashFlow>& cashFlows) {
        change([&](CashFlowState& s) {
            s.cashFlows = cashFlows;
            s.listStatus = BlocDataStatus::success;
        });
    });
    // Listening starts after the connection is made, so a list delivered at once is not missed.
    m_subscription->listen();
}

void CashFlowController::setCashFlowAmount(const QString& text)
{
    change([&](CashFlowState& s) {
        s.amount = s.amount.edited(text);
        // Refused as typed, so neither button takes it; an emptied field
        // just waits.
        s.amountError = text.trimmed().isEmpty() ? std::nullopt : amountRefusal(s.amount);
        s.formStatus = SendFormStatus::invalid;
        s.deleteStatus = BlocDataStatus::initial;
    });
}

void CashFlowController::setCashFlowComments(const QString& text)
{
    change([&](CashFlowState& s) {
        s.comments = s.comments.edited(text);
        s.commentsError.reset();
        s.formStatus = SendFormStatus::invalid;
        s.deleteStatus = BlocDataStatus::initial;
    });
}

QCoro::Task<void> CashFlowController::createDeposit(qint64 shiftId)
{
    QCoro::Task<void> creating = create(shiftId, CashFlowType::deposit);
    co_await std::move(creating);
}

QCoro::Task<void> CashFlowController::createOutflow(qint64 shiftId)
{
    QCoro::Task<void> creating = create(shiftId, CashFlowType::outflow);
    co_await std::move(creating);
}

QCoro::Task<void> CashFlowController::create(qint64 shiftId, CashFlowType type)
{
    QPointer<CashFlowController> self(this);
    if (state().formStatus == SendFormStatus::submitting)
        co_return;
    // Nothing is sent for an amount that is not a number above 0, or
    // without comments; the fields say why.
    const std::optional<QString> amountError = amountRefusal(state().amount);
    const std::optional<double> amount = amount_text::read(state().amount.value());
    const SimpleTextInput commentsInput = state().comments.edited(state().comments.value());
    // The input's message is used only for comments that are blank once trimmed.
    const std::optional<QString> commentsError =
        state().comments.value().trimmed().isEmpty() ? commentsInput.shownMessage() : std::nullopt;
    if (amountError || commentsError) {
        change([&](CashFlowState& s) {
            s.amountError = amountError;
            s.commentsError = commentsError;
            s.formStatus = SendFormStatus::invalid;
        });
        co_return;
    }

    change([](CashFlowState& s) {
        s.formStatus = SendFormStatus::submitting;
        // Cleared so that no slip can come from an earlier cash flow: the page prints only one
        // that is not blank.
        s.lastCashFlow = CashFlow::blank();
    });
    // The amount is set by now, because amountRefusal turns down text that reads as no number and
    // the method has returned in that case.
    QCoro::Task<Result<CashFlow>> creating = m_createCashFlow(state().comments.value(), shiftId, type, *amount);
    const Result<CashFlow> created = co_await std::move(creating);
    if (!self)
        co_return;
    change([&](CashFlowState& s) {
        if (created.isFailure()) {
            s.formStatus = SendFormStatus::failure;
            s.message = created.failure().message();
            return;
        }
        s.formStatus = SendFormStatus::success;
        s.lastCashFlow = created.value();
        // Only a success empties the form; after a failure the texts remain and can be sent again.
        s.amount = SimpleNumberInput::amount(QString(), true, 1, 0);
        s.comments = SimpleTextInput(QString(), true, 1, false);
    });
}

// The cash flow is taken by value because its id is still needed after the wait, when the caller's
// object may be gone.
QCoro::Task<void> CashFlowController::removeCashFlow(CashFlow cashFlow)
{
    QPointer<CashFlowController> self(this);
    // A cancelled cash flow, or one already being cancelled, is left alone.
    if (cashFlow.disabled || state().isDeleting(cashFlow.id))
        co_return;
    change([&](CashFlowState& s) {
        s.deleteStatus = BlocDataStatus::loading;
        // Noted before the request goes out, so a second call for the same cash flow returns at
        // the check above.
        s.deletingIds.append(cashFlow.id);
        // A creation under way keeps its status: its form stays locked
        // until it ends, so it is neither lost nor sent twice.
        if (s.formStatus != SendFormStatus::submitting)
            s.formStatus = SendFormStatus::invalid;
        s.lastCashFlow = CashFlow::blank();
    });
    QCoro::Task<Result<CashFlow>> deleting = m_deleteCashFlow(cashFlow.id);
    const Result<CashFlow> deleted = co_await std::move(deleting);
    if (!self)
        co_return;
    change([&](CashFlowState& s) {
        if (deleted.isFailure()) {
            s.deleteStatus = BlocDataStatus::failure;
            s.message = deleted.failure().message();
        } else {
            s.deleteStatus = BlocDataStatus::success;
            s.lastCashFlow = deleted.value();
            // When two cancellations overlap, the first to end sets deleteStatus to success and
            // the second leaves it there, but the count goes from 0 to 1 to 2, so each can be told
            // apart.
            ++s.cancellationsConfirmed;
        }
        // Taken out after a failure too, so that the cancellation can be tried again.
        s.deletingIds.removeOne(cashFlow.id);
    });
}

void CashFlowController::close()
{
    cancelSubscription();
    ControllerBase::close();
}

void CashFlowController::cancelSubscription()
{
    // close and the destructor both come here; the second call finds no stream and does nothing.
    if (!m_subscription)
        return;
    m_subscription->cancel();
    // Another owner may keep the stream alive, so the connection is cut and not left to end with
    // the pointer.
    disconnect(m_subscription.get(), nullptr, this, nullptr);
    m_subscription.reset();
}
