#pragma once

#include "model/catalog/article.h"

#include <QAbstractListModel>
#include <QList>

// The articles a catalogue view shows, one row each. Views paint only the
// rows in sight, so a list of any length costs no widget per article.
class ArticleListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setArticles(const QList<Article>& articles);
    const QList<Article>& articles() const { return m_articles; }
    const Article& articleAt(int row) const { return m_articles.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Article> m_articles;
};
