#pragma once

#include "features/sales/presentation/catalogue/catalog_picker_result.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

// The rows of the cell picker: articles (badge, name, price) and categories
// (badge, name, how many of the picker's articles they hold).
class PickerEntryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, ColorRole };

    using QAbstractListModel::QAbstractListModel;

    // Counts come from these articles, whatever the rows show.
    void setCountedArticles(const QList<Article>& articles);
    // The all-categories entry (id 0) never gets a row.
    void setEntries(const QList<Article>& articles, const QList<Category>& categories);
    CatalogPickerResult entryAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Article> m_articles;
    QList<Category> m_categories;
    QHash<qint64, int> m_counts;
};
