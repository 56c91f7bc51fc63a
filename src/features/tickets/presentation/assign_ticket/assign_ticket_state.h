#pragma once

#include "model/enums/status_enums.h"
#include "model/staff/employee.h"

#include <QList>
#include <QString>

// Handing tickets over to another employee.
struct AssignTicketState {
    BlocDataStatus loadStatus = BlocDataStatus::initial; // the employee list
    BlocDataStatus transferStatus = BlocDataStatus::initial;
    QList<Employee> employees; // after the search
    Employee selectedEmployee; // the blank employee until one is chosen
    QString message; // the last failure's text

    bool hasEmployee() const { return !selectedEmployee.isEmpty(); }

    bool operator==(const AssignTicketState&) const = default;
};
