#include "features/sales/presentation/catalogue/article_list_model.h"

void ArticleListModel::setArticles(const QList<Article>& articles)
{
    // The same list shared again (an unrelated state change) keeps the view as it is.
    if (articles.constData() == m_articles.constData() && articles.size() == m_articles.size())
        return;
    beginResetModel();
    m_articles = articles;
    endResetModel();
}

int ArticleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_articles.size());
}

QVariant ArticleListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_articles.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_articles.at(index.row()).name;
    return {};
}
