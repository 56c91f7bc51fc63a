#pragma once

#include "core/state/controller.h"
#include "features/tickets/domain/usecases/assign_tickets_to_employee.h"
#include "features/tickets/domain/usecases/get_employees.h"
#include "features/tickets/presentation/assign_ticket/assign_ticket_state.h"

#include <QCoro/QCoroTask>

// The state of one assign page; the registry builds one per page.
class AssignTicketController : public Controller<AssignTicketState> {
    Q_OBJECT
public:
    AssignTicketController(GetEmployees getEmployees, AssignTicketsToEmployee assign, QObject* parent = nullptr);

    QCoro::Task<void> loadEmployees(QString query = {});
    void selectEmployee(const Employee& employee);
    // Nothing is sent until an employee is chosen.
    QCoro::Task<void> transfer(QList<qint64> ticketIds, qint64 employeeId);

private:
    GetEmployees m_getEmployees;
    AssignTicketsToEmployee m_assign;
    // Only the newest search may set the list.
    quint64 m_lastLoad = 0;
};
