#pragma once

#include <QString>

// "," between groups of three digits and exactly three decimals:
// 0.75 -> "0.750", 1234.5 -> "1,234.500".
QString formatWeight(double weight);
