/*
 * Shows the sale data's articles under a filter row and switches between a waiting page, an empty
 * page and the grid. Each state change of the controller runs render, which reads the state again
 * and pushes it to the children. The filters' callbacks call the controller, and the state changes
 * it reports come back through render. The view itself remembers just whether a download runs.
 */
#include "features/sales/presentation/catalogue/products_browser_view.h"

#include "features/sales/presentation/catalogue/no_products_view.h"
#include "features/sales/presentation/catalogue/product_filter_bar.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"

#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

ProductsBrowserView::ProductsBrowserView(SaleDataController* saleData, QWidget* parent)
    : QWidget(parent), m_saleData(saleData), m_filters(new ProductFilterBar(this)), m_area(new QStackedWidget(this)),
      m_progress(new QProgressBar(m_area)), m_empty(new NoProductsView(m_area)),
      m_grid(new ProductsGridView(QStringLiteral("productsGrid"), saleData, false, m_area))
{
    setObjectName(QStringLiteral("productsBrowser"));
    m_progress->setObjectName(QStringLiteral("productsProgress"));
    // An empty range makes the bar a busy indicator with no percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    auto* progressPage = new QWidget(m_area);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addStretch();
    progressLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    progressLayout->addStretch();
    m_area->addWidget(progressPage);
    m_area->addWidget(m_empty);
    m_area->addWidget(m_grid);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addSpacing(4);
    layout->addWidget(m_filters);
    layout->addSpacing(4);
    layout->addWidget(m_area, 1);

    connect(m_grid, &ProductsGridView::articleTapped, this, &ProductsBrowserView::articleTapped);
    connect(saleData, &ControllerBase::stateChanged, this, &ProductsBrowserView::render);
    render();
}

void ProductsBrowserView::setDataDownloadRunning(bool running)
{
    if (running == m_downloadRunning)
        return;
    m_downloadRunning = running;
    render();
}

void ProductsBrowserView::render()
{
    if (!m_saleData)
        return;
    const SaleDataState& s = m_saleData->state();
    const bool articlesLoading = s.articlesStatus == BlocDataStatus::loading;
    const bool categoriesLoading = s.categoriesStatus == BlocDataStatus::loading;
    ProductFilterBar::Actions actions;
    // Filters stay usable while just one of the two lists loads, though the waiting page shows for
    // either; with both loading the actions stay empty and presses do nothing.
    if (!m_downloadRunning && !(articlesLoading && categoriesLoading)) {
        // The callbacks hold a guarded pointer, so one that outlives the controller does nothing.
        QPointer<SaleDataController> data = m_saleData;
        actions.categoryChosen = [data](qint64 id) {
            if (data)
                data->loadArticlesByCategory(id);
        };
        actions.searchChanged = [data](const QString& text) {
            if (data)
                data->searchArticles(text);
        };
        actions.searchToggled = [data] {
            if (data)
                data->toggleSearch();
        };
        actions.tileStyleToggled = [data] {
            if (data)
                data->toggleTileStyle();
        };
    }
    m_filters->setActions(std::move(actions));
    m_filters->showFilters(s.categories, s.searchOpen, s.tileStyle);

    if (m_downloadRunning || articlesLoading || categoriesLoading) {
        // Index 0 is the progress page, the first one added to the stack.
        m_area->setCurrentIndex(0);
        return;
    }
    if (s.articles.isEmpty()) {
        m_area->setCurrentWidget(m_empty);
        return;
    }
    // With tileStyle set the grid shows list rows. The style goes first because setArticles lays
    // the items out at once and should do so in the new style.
    m_grid->setRowStyle(s.tileStyle);
    m_grid->setAspect(0);
    m_grid->setArticles(s.articles);
    m_area->setCurrentWidget(m_grid);
}
