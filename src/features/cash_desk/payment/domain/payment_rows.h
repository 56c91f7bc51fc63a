#pragma once

#include "core/money/cents.h"
#include "model/cash/payment.h"

#include <QList>

// The arithmetic of a bill's payment rows, in whole cents. A row is free
// when it is unpaid and its amount was not typed by the operator; free rows
// share whatever the unpaid part of the bill leaves them.
namespace payment_rows {

// The amount split into count parts that add up to it exactly: each part is
// the amount divided by count rounded down to the cent, and the cents left
// over go one each to the first parts (100.00 / 3 = 33.34, 33.33, 33.33).
QList<money::Cents> shares(money::Cents amount, int count);

// The id after the last row's, or 1 for no rows.
qint64 nextId(const QList<Payment>& rows);

// A fresh unpaid row in cash.
Payment newRow(qint64 id, money::Cents amount);

bool isFree(const Payment& row);
int freeCount(const QList<Payment>& rows);
int unpaidCount(const QList<Payment>& rows);
// The sum of the unpaid rows whose amount the operator typed.
money::Cents editedUnpaidCents(const QList<Payment>& rows);
money::Cents unpaidCents(const QList<Payment>& rows);

// Gives the free rows, in order, the shares of the amount.
QList<Payment> shareAmongFree(QList<Payment> rows, money::Cents amount);

// The index of the first row equal to the given one; -1 when none.
qsizetype indexOf(const QList<Payment>& rows, const Payment& row);
qsizetype lastUnpaidIndex(const QList<Payment>& rows);

} // namespace payment_rows
