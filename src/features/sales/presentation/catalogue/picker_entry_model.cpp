/*
 * Presents two lists as one flat list of rows, the articles first and the categories after them.
 * setEntries replaces the rows under a model reset, while category subtitles use counts taken
 * separately by setCountedArticles, so narrowing the rows leaves the counts as they are.
 */
#include "features/sales/presentation/catalogue/picker_entry_model.h"

#include "core/formats/money_format.h"
#include "ui/theme/color_from_hex.h"

// Sends no model signal, so call it before setEntries, whose reset makes the views read the
// subtitles again.
void PickerEntryModel::setCountedArticles(const QList<Article>& articles)
{
    m_counts.clear();
    for (const Article& article : articles)
        ++m_counts[article.category.id];
}

void PickerEntryModel::setEntries(const QList<Article>& articles, const QList<Category>& categories)
{
    beginResetModel();
    m_articles = articles;
    m_categories.clear();
    for (const Category& category : categories) {
        if (category.id != 0)
            m_categories.append(category);
    }
    endResetModel();
}

CatalogPickerResult PickerEntryModel::entryAt(int row) const
{
    if (row < m_articles.size())
        return {m_articles.at(row), std::nullopt};
    // With 3 articles, row 4 is the category at 4 - 3 = 1. The row is not checked here: it must
    // lie within rowCount.
    return {std::nullopt, m_categories.at(row - m_articles.size())};
}

int PickerEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_articles.size() + m_categories.size());
}

QVariant PickerEntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (row < m_articles.size()) {
        const Article& article = m_articles.at(row);
        switch (role) {
        case Qt::DisplayRole: return article.name;
        case SubtitleRole: return article.price ? formatShortestMoney(*article.price) : QString();
        case ColorRole: return colorFromHex(article.color);
        default: return {};
        }
    }
    const Category& category = m_categories.at(row - m_articles.size());
    switch (role) {
    case Qt::DisplayRole: return category.name;
    case SubtitleRole: {
        // A category without counted articles is missing from the hash and gives 0.
        const int count = m_counts.value(category.id);
        return QString::number(count) + (count == 1 ? QStringLiteral(" artículo") : QStringLiteral(" artículos"));
    }
    case ColorRole: return colorFromHex(category.color);
    default: return {};
    }
}
