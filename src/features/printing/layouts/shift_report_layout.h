#pragma once

#include "model/cash/shift.h"
#include "model/printing/printer.h"
#include "model/staff/restaurant.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The printed cash closing ("Cuadre de efectivo") of a shift: who opened and
// closed it, the cash that should be in the drawer, the sales by payment
// method and, once closed, what the employee declared and the differences.
// Dated `now`, the moment it is built.
QByteArray buildShiftReportTicket(bool closed, const Printer& printer, const Restaurant& restaurant, const Shift& shift,
                                  const QString& tpvName, double deposits, double outflows, const QDateTime& now);
