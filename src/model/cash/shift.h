#pragma once

#include "model/cash/cash_flow.h"
#include "model/cash/shift_closing_amount.h"
#include "model/cash/shift_payment_total.h"
#include "model/staff/employee.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A shift of the terminal's cash desk.
struct Shift {
    qint64 id = 0;
    Employee employee; // who opened it (held without role and permissions)
    qint64 tpvId = 0;
    qint64 restaurantId = 0;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    double startAmount = 0; // opening cash
    std::optional<double> endAmount = 0.0; // closing cash
    double cashAmount = 0;
    double cardAmount = 0;
    QString status; // "CLOSED" for a closed shift
    std::optional<QDateTime> createdAt;
    std::optional<Employee> employeeClosed;
    QList<CashFlow> cashFlows;
    std::optional<qint64> folio; // number of the cash closing
    QList<ShiftClosingAmount> amounts; // counted at the close
    QList<ShiftPaymentTotal> payments; // sales per payment method

    static Shift blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    static Shift fromJson(const QJsonObject& json);
    // Not the reader's inverse: "starAmount" and "endEmployee".
    QJsonObject toJson() const;
    // The reader's keys, with the terminal as {"tpv": {"id"}}.
    QJsonObject toModelJson() const;

    // Times compare by instant and by whether they are in UTC.
    bool operator==(const Shift& other) const;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("employee", self.employee);
        visit("tpvId", self.tpvId);
        visit("restaurantId", self.restaurantId);
        visit("startTime", self.startTime);
        visit("endTime", self.endTime);
        visit("startAmount", self.startAmount);
        visit("endAmount", self.endAmount);
        visit("cashAmount", self.cashAmount);
        visit("cardAmount", self.cardAmount);
        visit("status", self.status);
        visit("createdAt", self.createdAt);
        visit("employeeClosed", self.employeeClosed);
        visit("cashFlows", self.cashFlows);
        visit("folio", self.folio);
        visit("amounts", self.amounts);
        visit("payments", self.payments);
    }
};
