/*
 * Builds articles from the id and constants alone, so the same id gives the same text and prices
 * on each run.
 */
#include "support/box_samples.h"

#include "model/catalog/variant.h"

Article sampleArticle(int id)
{
    Article a;
    a.id = id;
    a.name = QStringLiteral("Artículo %1").arg(id);
    a.description = QStringLiteral("Descripción larga del artículo, con ingredientes y alérgenos. ").repeated(6);
    a.reference = QStringLiteral("REF-%1").arg(id);
    // Padded with zeros to six digits: id 42 gives 7501000000042.
    a.barcode = QStringLiteral("7501000%1").arg(id, 6, 10, QLatin1Char('0'));
    a.price = 45.5;
    a.cost = 20;
    a.quantity = 10;
    a.color = QStringLiteral("#FF8800");
    a.saleFor = QStringLiteral("UNIT");
    // Wraps at 20: id 41 lands in category 1.
    a.category.id = id % 20;
    a.category.name = QStringLiteral("Categoría");
    a.category.color = QStringLiteral("#00FF00");
    for (int v = 0; v < 2; ++v) {
        Variant variant;
        // Variant ids restart at 0 in each article.
        variant.id = v;
        variant.name = QStringLiteral("Variante %1").arg(v);
        variant.price = 50.0 + v;
        variant.reference = QStringLiteral("V%1").arg(v);
        a.variants.append(variant);
    }
    return a;
}
