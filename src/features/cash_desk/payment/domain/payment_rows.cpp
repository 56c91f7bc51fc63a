/*
 * Splits, sums and searches the payment rows of a bill. Amounts are stored as decimals in the rows
 * but converted to whole cents before any sum or division, so no rounding error builds up.
 * Functions that change rows work on their own copy and return it.
 */
#include "features/cash_desk/payment/domain/payment_rows.h"

#include "model/catalog/payment_method.h"

namespace payment_rows {

QList<money::Cents> shares(money::Cents amount, int count)
{
    QList<money::Cents> parts;
    // Guards the division below, and lets shareAmongFree ask for the shares of no rows.
    if (count <= 0)
        return parts;
    const money::Cents each = amount / count;
    // For an amount of zero or more, the remainder is less than count, so one extra cent each for
    // the first parts uses it up: 1001 cents in 2 parts give 501 and 500.
    money::Cents left = amount - each * count;
    for (int i = 0; i < count; ++i) {
        parts.append(each + (left > 0 ? 1 : 0));
        if (left > 0)
            --left;
    }
    return parts;
}

qint64 nextId(const QList<Payment>& rows)
{
    // Looks at the last row only, so the id is new only while the last row holds the highest one.
    return rows.isEmpty() ? 1 : rows.last().id + 1;
}

Payment newRow(qint64 id, money::Cents amount)
{
    Payment row;
    row.id = id;
    row.amount = money::fromCents(amount);
    row.paymentMethod = PaymentMethod::cash().name;
    return row;
}

bool isFree(const Payment& row)
{
    return !row.isPaid && !row.isAmountEdited;
}

int freeCount(const QList<Payment>& rows)
{
    return int(std::count_if(rows.begin(), rows.end(), &isFree));
}

int unpaidCount(const QList<Payment>& rows)
{
    return int(std::count_if(rows.begin(), rows.end(), [](const Payment& row) { return !row.isPaid; }));
}

money::Cents editedUnpaidCents(const QList<Payment>& rows)
{
    money::Cents sum = 0;
    for (const Payment& row : rows) {
        if (!row.isPaid && row.isAmountEdited)
            sum += money::toCents(row.amount);
    }
    return sum;
}

money::Cents unpaidCents(const QList<Payment>& rows)
{
    money::Cents sum = 0;
    for (const Payment& row : rows) {
        if (!row.isPaid)
            sum += money::toCents(row.amount);
    }
    return sum;
}

QList<Payment> shareAmongFree(QList<Payment> rows, money::Cents amount)
{
    // The parts are counted with the same test that hands them out, and a new amount does not
    // change whether a row is free, so next stays in range. With no free row the list comes back
    // unchanged.
    const QList<money::Cents> parts = shares(amount, freeCount(rows));
    qsizetype next = 0;
    for (Payment& row : rows) {
        if (isFree(row))
            row.amount = money::fromCents(parts.at(next++));
    }
    return rows;
}

qsizetype indexOf(const QList<Payment>& rows, const Payment& row)
{
    // Matches by Payment's equality, not by id, so a copy taken before the row changed may no
    // longer be found.
    return rows.indexOf(row);
}

qsizetype lastUnpaidIndex(const QList<Payment>& rows)
{
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (!rows.at(i).isPaid)
            return i;
    }
    return -1;
}

} // namespace payment_rows
