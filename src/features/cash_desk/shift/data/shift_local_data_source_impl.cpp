/*
 * Keeps the current shift, its payments, its cash flows and the terminal's current shift id in the
 * local store, converting between typed entities and stored values. Reads of the shift and of the
 * lists tell a missing value, which is a normal empty result, from an unreadable one, which
 * throws. Changes to the cash flow list go through changeCashFlows, where a turn queue keeps their
 * read and write steps from interleaving.
 */
#include "features/cash_desk/shift/data/shift_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"

namespace {

// Null gives an empty list, while a value that does not decode throws, so damaged data is not
// taken for no data. The text in what opens the message: "Los pagos" gives "Los pagos guardados no
// son válidos".
template <typename R>
QList<typename R::Entity> storedListOrEmpty(const BoxValue& value, const QString& what)
{
    if (value.isNull())
        return {};
    auto list = storedEntities<R>(value);
    if (!list)
        throw CacheException(QStringLiteral("%1 guardados no son válidos").arg(what));
    return *list;
}

Employee withoutPin(Employee employee)
{
    employee.pin.clear();
    return employee;
}

} // namespace

QCoro::Task<void> ShiftLocalDataSourceImpl::saveShift(Shift shift)
{
    shift.employee = withoutPin(shift.employee);
    if (shift.employeeClosed)
        shift.employeeClosed = withoutPin(*shift.employeeClosed);
    const BoxValue value = storedValue<ShiftModel>(shift);
    co_await m_store->saveLocal(StoreKeys::shift, value);
}

QCoro::Task<std::optional<Shift>> ShiftLocalDataSourceImpl::readShift()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::shift);
    if (value.isNull())
        co_return std::nullopt;
    std::optional<Shift> shift = storedEntity<ShiftModel>(value);
    if (!shift)
        throw CacheException(QStringLiteral("El turno guardado no es válido"));
    co_return shift;
}

QCoro::Task<QList<Payment>> ShiftLocalDataSourceImpl::readBillPayments()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::billPayments);
    co_return storedListOrEmpty<PaymentModel>(value, QStringLiteral("Los pagos"));
}

QCoro::Task<void> ShiftLocalDataSourceImpl::setCurrentShiftId(qint64 shiftId)
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::appPrefs);
    const std::optional<AppPrefs> prefs = storedEntity<AppPrefsModel>(stored);
    // With no readable preferences there is no terminal to update, so nothing is written.
    if (!prefs)
        co_return;
    // The preferences are one stored record, so the whole of it is written back with just the
    // shift id replaced.
    const BoxValue value = storedValue<AppPrefsModel>(prefs->withTpv(prefs->tpv.withCurrentShiftId(shiftId)));
    co_await m_store->saveLocal(StoreKeys::appPrefs, value);
}

// Each step waits for the one before, so a throwing delete leaves the later ones undone. The
// stored cash flows are not touched.
QCoro::Task<void> ShiftLocalDataSourceImpl::clearShift()
{
    co_await m_store->deleteLocal(StoreKeys::billPayments);
    co_await m_store->deleteLocal(StoreKeys::shift);
    co_await setCurrentShiftId(0);
}

QCoro::Task<QList<CashFlow>> ShiftLocalDataSourceImpl::readCashFlows()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::cashFlows);
    co_return storedListOrEmpty<CashFlowModel>(value, QStringLiteral("Los movimientos de caja"));
}

QCoro::Task<void> ShiftLocalDataSourceImpl::saveCashFlows(QList<CashFlow> cashFlows)
{
    QCoro::Task<void> changing = changeCashFlows([cashFlows = std::move(cashFlows)](QList<CashFlow>& list) {
        list = cashFlows;
        return true;
    });
    co_await std::move(changing);
}

QCoro::Task<void> ShiftLocalDataSourceImpl::appendCashFlow(CashFlow cashFlow)
{
    QCoro::Task<void> changing = changeCashFlows([cashFlow = std::move(cashFlow)](QList<CashFlow>& list) {
        list.append(cashFlow);
        return true;
    });
    co_await std::move(changing);
}

QCoro::Task<void> ShiftLocalDataSourceImpl::markCashFlowDisabled(CashFlow cashFlow)
{
    // Only the id is used: the stored entry is replaced by its own disabled copy, not by the
    // fields passed in.
    QCoro::Task<void> changing = changeCashFlows([id = cashFlow.id](QList<CashFlow>& list) {
        const auto it = std::find_if(list.begin(), list.end(), [id](const CashFlow& c) { return c.id == id; });
        if (it == list.end())
            return false;
        *it = it->disabledCopy();
        return true;
    });
    co_await std::move(changing);
}

QCoro::Task<void> ShiftLocalDataSourceImpl::changeCashFlows(ListChange change)
{
    // Held as a local until the coroutine ends, so the next change reads the list after this one
    // is saved.
    const TurnQueue::Turn turn = co_await m_cashFlowTurns.take();
    QList<CashFlow> list = co_await readCashFlows();
    if (!change(list))
        co_return;
    const BoxValue value = storedList<CashFlowModel>(list);
    co_await m_store->saveLocal(StoreKeys::cashFlows, value);
}
