/*
 * Loads the employees to choose from, remembers the chosen one and hands the tickets over,
 * publishing each step through change(). Loading and transferring have separate statuses but share
 * one message. Both coroutines check after their await that the controller still exists.
 */
#include "features/tickets/presentation/assign_ticket/assign_ticket_controller.h"

#include <QPointer>

AssignTicketController::AssignTicketController(GetEmployees getEmployees, AssignTicketsToEmployee assign,
                                               QObject* parent)
    : Controller<AssignTicketState>({}, parent), m_getEmployees(std::move(getEmployees)), m_assign(std::move(assign))
{
}

QCoro::Task<void> AssignTicketController::loadEmployees(QString query)
{
    QPointer<AssignTicketController> self(this);
    // Numbers this load. If load 2 starts while load 1 is waiting, the answer to 1 finds
    // m_lastLoad at 2 and is dropped.
    const quint64 load = ++m_lastLoad;
    // Resetting the transfer status keeps the view from showing an old hand-over failure again
    // with this change.
    change([](AssignTicketState& s) {
        s.loadStatus = BlocDataStatus::loading;
        s.transferStatus = BlocDataStatus::initial;
    });
    QCoro::Task<Result<QList<Employee>>> loading = m_getEmployees(std::move(query));
    const Result<QList<Employee>> employees = co_await std::move(loading);
    if (!self || load != m_lastLoad)
        co_return;
    change([&](AssignTicketState& s) {
        // A failure leaves the previous employees in the state.
        if (employees.isFailure()) {
            s.loadStatus = BlocDataStatus::failure;
            s.message = employees.failure().message();
            return;
        }
        s.loadStatus = BlocDataStatus::success;
        s.employees = employees.value();
    });
}

void AssignTicketController::selectEmployee(const Employee& employee)
{
    change([&](AssignTicketState& s) {
        s.selectedEmployee = employee;
        s.transferStatus = BlocDataStatus::initial;
    });
}

QCoro::Task<void> AssignTicketController::transfer(QList<qint64> ticketIds, qint64 employeeId)
{
    // An id of 0 means nobody is chosen. A second call during a running hand-over is dropped.
    if (employeeId == 0 || state().transferStatus == BlocDataStatus::loading)
        co_return;
    QPointer<AssignTicketController> self(this);
    change([](AssignTicketState& s) { s.transferStatus = BlocDataStatus::loading; });
    QCoro::Task<Result<Unit>> assigning = m_assign(std::move(ticketIds), employeeId);
    const Result<Unit> assigned = co_await std::move(assigning);
    if (!self)
        co_return;
    change([&](AssignTicketState& s) {
        s.transferStatus = assigned.isValue() ? BlocDataStatus::success : BlocDataStatus::failure;
        if (assigned.isFailure())
            s.message = assigned.failure().message();
    });
}
