/*
 * Builds order lines in memory, with line and article sharing one id, so two lines of one article
 * have the same id.
 */
#include "support/sample_lines.h"

namespace SampleLines {

OrderItem unitLine(qint64 id, const QString& name, double price, qint64 quantity, const Category& category)
{
    OrderItem line;
    line.id = id;
    line.articleId = id;
    line.name = name;
    line.price = price;
    line.basePrice = price;
    line.quantity = quantity;
    line.saleFor = QStringLiteral("UNIT");
    line.category = category;
    return line;
}

} // namespace SampleLines
