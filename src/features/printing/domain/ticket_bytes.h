#pragma once

#include "features/printing/layouts/print_data/print_data.h"
#include "model/staff/restaurant.h"

#include <QByteArray>
#include <QDateTime>

// The ESC/POS bytes of a job, by its kind; the restaurant is read by
// receipts only, `now` dates the documents that print the time they were
// made.
QByteArray buildTicketBytes(const PrintData& job, const Restaurant& restaurant, const QDateTime& now);

// The printer a job is for.
const Printer& printerOf(const PrintData& job);
