/*
 * Formats weights in one fixed locale, whatever the machine's own is.
 */
#include "features/sales/presentation/product_detail/weight_text.h"

#include <QLocale>

QString formatWeight(double weight)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(weight, 'f', 3);
}
