#pragma once

#include "model/catalog/article.h"
#include "model/catalog/category.h"

#include <QPointer>
#include <QWidget>

class CatalogPagesController;
class CatalogSearchController;
class ProductsGridView;
class QHBoxLayout;
class QLabel;
class QToolButton;
class SaleDataController;

// The articles of one category, shown by a quick-access page in place of
// its grid: a breadcrumb with a back button and a search of its own. The
// articles are those of the sale data when it opens; it keeps its search
// until it is closed.
class CategoryBrowserView : public QWidget {
    Q_OBJECT
public:
    CategoryBrowserView(const QString& title, const Category& category, SaleDataController* saleData,
                        CatalogPagesController* pages, QWidget* parent = nullptr);

    const Category& category() const { return m_category; }
    void setTitle(const QString& title);

Q_SIGNALS:
    void articleTapped(const Article& article);

private:
    void render();
    void rebuildHeaderMiddle();

    QString m_title;
    Category m_category;
    QPointer<CatalogPagesController> m_pages;
    CatalogSearchController* m_search;
    bool m_searchShown = false;
    QWidget* m_middle = nullptr;
    QToolButton* m_back;
    QToolButton* m_toggle;
    QHBoxLayout* m_header;
    ProductsGridView* m_grid;
};
