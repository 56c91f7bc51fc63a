#pragma once

#include <QList>

// Up to four round cash amounts above the amount, smallest first, that a
// customer is likely to hand over: for each note of 5 to 500, its smallest
// multiple strictly above the amount (150 -> 155, 160, 200, 500).
QList<int> quickCashAmounts(double amount);
