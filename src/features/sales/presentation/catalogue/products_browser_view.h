#pragma once

#include "model/catalog/article.h"

#include <QPointer>
#include <QWidget>

class NoProductsView;
class ProductFilterBar;
class ProductsGridView;
class QProgressBar;
class QStackedWidget;
class SaleDataController;

// Every article of the sale data, narrowed by a category or a name search,
// as coloured tiles or list rows. A tap on an article is handed on by
// articleTapped; what it does (add it, ask for a price, open its detail)
// is up to the sale screen.
class ProductsBrowserView : public QWidget {
    Q_OBJECT
public:
    explicit ProductsBrowserView(SaleDataController* saleData, QWidget* parent = nullptr);

    // While the data download runs the browser waits and its filters do nothing.
    void setDataDownloadRunning(bool running);

Q_SIGNALS:
    void articleTapped(const Article& article);

private:
    void render();

    QPointer<SaleDataController> m_saleData;
    bool m_downloadRunning = false;
    ProductFilterBar* m_filters;
    QStackedWidget* m_area;
    QProgressBar* m_progress;
    NoProductsView* m_empty;
    ProductsGridView* m_grid;
};
