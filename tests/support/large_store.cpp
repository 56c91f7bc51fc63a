/*
 * Builds predictable catalogue data and writes it to a store file on disk. The same count always
 * gives the same articles, so a test can work out what it should read back. write() goes through
 * the real box, waiting for each step, so the values are in place before it closes the box and
 * returns.
 */
#include "support/large_store.h"

#include "support/box_test_support.h"
#include "support/shared_records.h"

#include "core/local_store/local_store.h"
#include "model/box/local_box.h"

namespace LargeStore {

QList<Category> categories()
{
    QList<Category> out;
    for (int i = 1; i <= 5; ++i) {
        Category category;
        category.id = i;
        category.name = QStringLiteral("Categoría %1").arg(i);
        category.color = QStringLiteral("#FF70%1").arg(i * 10);
        out.append(category);
    }
    return out;
}

QList<Article> catalogue(int count)
{
    const QList<Category> groups = categories();
    QList<Article> articles;
    articles.reserve(count);
    for (int i = 0; i < count; ++i) {
        Article article;
        article.id = i + 1;
        article.name = QStringLiteral("Artículo %1").arg(i + 1, 5, 10, QLatin1Char('0'));
        article.description = QStringLiteral("Descripción del artículo %1 ").arg(i + 1).repeated(3);
        article.reference = QStringLiteral("REF-%1").arg(i + 1);
        article.barcode = QStringLiteral("7501%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        // Prices run from 10.5 to 109.5 and then repeat: article 101 (i = 100) costs 10.5 again.
        // Categories go round in the same way, so article 6 (i = 5) is back in category 1.
        article.price = 10.5 + i % 100;
        article.basePrice = article.price;
        article.cost = 4.0;
        article.color = QStringLiteral("#FF7043");
        article.category = groups.at(i % groups.size());
        articles.append(article);
    }
    return articles;
}

bool write(const QString& folder, const QList<std::pair<QString, BoxValue>>& values)
{
    ensureSharedRecordsRegistered();
    auto opening = LocalBox::open(folder, LocalStore::kBoxName);
    if (!BoxTest::settled(opening) || !BoxTest::errorOf(opening).isEmpty())
        return false;
    std::shared_ptr<LocalBox> box = opening.result();
    // The future keeps its own reference to the box; clearing it leaves `box` as the only one held
    // here.
    opening = {};
    for (const auto& [key, value] : values) {
        // Each put is awaited before the next, so the first failure ends the write and later
        // values are never attempted.
        const QFuture<void> put = box->put(key, value);
        if (!BoxTest::settled(put) || !BoxTest::errorOf(put).isEmpty())
            return false;
    }
    box->close();
    return true;
}

} // namespace LargeStore
