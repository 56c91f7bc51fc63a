#pragma once

#include "model/cash/cash_flow.h"
#include "model/printing/printer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The slip of a cash deposit or outflow, or of its cancellation: the
// movement, its amount and comment, room for the signatures, and the drawer
// opened. `now` dates a cash flow that has no creation time.
QByteArray buildCashFlowTicket(const CashFlow& cashFlow, const QString& employeeName, const Printer& printer,
                               const QString& tpvName, const QDateTime& now);
