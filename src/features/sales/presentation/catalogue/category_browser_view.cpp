/*
 * Shows the articles of one category under a header whose middle is either a breadcrumb or a
 * search field. The articles are picked once, at construction, and handed to a private search
 * controller; its state changes lead to render, which swaps the header middle when needed and
 * passes the filtered articles to the grid. Taps in the grid are passed on, and the back button
 * only asks the pages controller to change the category.
 */
#include "features/sales/presentation/catalogue/category_browser_view.h"

#include "features/sales/presentation/catalogue/catalog_pages_controller.h"
#include "features/sales/presentation/catalogue/catalog_search_controller.h"
#include "features/sales/presentation/catalogue/catalog_search_field.h"
#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "features/sales/presentation/catalogue/products_grid_view.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "ui/widgets/labeled_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kTileAspect = 1.37;

QList<Article> articlesOf(const QList<Article>& articles, qint64 categoryId)
{
    QList<Article> kept;
    for (const Article& article : articles) {
        if (article.category.id == categoryId)
            kept.append(article);
    }
    return kept;
}

} // namespace

CategoryBrowserView::CategoryBrowserView(const QString& title, const Category& category,
                                         SaleDataController* saleData, CatalogPagesController* pages,
                                         QWidget* parent)
    : QWidget(parent), m_title(title), m_category(category), m_pages(pages),
      m_search(new CatalogSearchController(this)), m_back(new QToolButton(this)), m_toggle(new QToolButton(this)), m_header(new QHBoxLayout),
      m_grid(new ProductsGridView(QStringLiteral("categoryProducts"), saleData, true, this))
{
    setObjectName(QStringLiteral("categoryBrowser"));
    m_back->setObjectName(QStringLiteral("categoryBrowserBack"));
    m_back->setIcon(catalogueIcon(CatalogueIcon::back, palette().color(QPalette::ButtonText)));
    m_toggle->setObjectName(QStringLiteral("categorySearchToggle"));
    m_grid->setAspect(kTileAspect);

    // The middle widget is not there yet: with back at 0 and the toggle at 1, it is later inserted
    // at 1, between them.
    m_header->addWidget(m_back);
    m_header->addWidget(m_toggle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(m_header);
    layout->addWidget(m_grid, 1);

    connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_pages)
            m_pages->selectCategory(Category::blank());
    });
    connect(m_toggle, &QToolButton::clicked, m_search, &CatalogSearchController::toggleSearch);
    connect(m_grid, &ProductsGridView::articleTapped, this, &CategoryBrowserView::articleTapped);
    connect(m_search, &ControllerBase::stateChanged, this, &CategoryBrowserView::render);

    // From the whole catalogue: a search or category chosen in the products
    // browser must not empty it.
    m_search->setArticles(articlesOf(saleData->state().catalogue, category.id));
    // Needed besides render, which rebuilds the middle only when searchOpen differs from
    // m_searchShown; both start false, so no breadcrumb would appear.
    rebuildHeaderMiddle();
    render();
}

void CategoryBrowserView::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    rebuildHeaderMiddle();
}

void CategoryBrowserView::rebuildHeaderMiddle()
{
    // Deleting the widget also takes it out of the layout at once, so index 1 is free again; on
    // the first call the pointer is null and nothing happens.
    delete m_middle;
    m_searchShown = m_search->state().searchOpen;
    if (m_searchShown) {
        m_middle = catalogSearchField(QStringLiteral("categorySearchField"), m_search,
                                      &CatalogSearchController::searchArticles, this);
    } else {
        auto* crumb = new QLabel(m_title + QStringLiteral(" > ") + m_category.name, this);
        crumb->setObjectName(QStringLiteral("categoryBreadcrumb"));
        // Keeps a title or category name that looks like markup from being shown as rich text.
        crumb->setTextFormat(Qt::PlainText);
        QFont font = crumb->font();
        font.setWeight(QFont::Medium);
        crumb->setFont(font);
        m_middle = crumb;
    }
    m_header->insertWidget(1, m_middle, 1);
}

void CategoryBrowserView::render()
{
    const CatalogSearchState& s = m_search->state();
    // Typing in the search field also ends up here; rebuilding every time would destroy the field
    // being typed in.
    if (s.searchOpen != m_searchShown)
        rebuildHeaderMiddle();
    m_toggle->setIcon(catalogueIcon(s.searchOpen ? CatalogueIcon::close : CatalogueIcon::search,
                                    palette().color(QPalette::ButtonText)));
    m_grid->setArticles(s.filteredArticles);
}
