#pragma once

#include "model/catalog/catalog_page.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CatalogPagesController;
class CategoryBrowserView;
class ClockTimer;
class QGridLayout;
class QLabel;
class QStackedLayout;
class SaleDataController;

// One quick-access page: its twenty cells in a grid (5, 4 or 3 columns by
// the window's width), or the category browser of the category opened from
// one of them. A long press on the grid starts the edit mode.
class CatalogPageGrid : public QWidget {
    Q_OBJECT
public:
    using ArticleLookup = std::function<std::optional<Article>(qint64 articleId)>;

    CatalogPageGrid(CatalogPagesController* pages, SaleDataController* saleData, ArticleLookup lookup,
                    QWidget* parent = nullptr);
    ~CatalogPageGrid() override;

    // Builds the cells again when the page, its title or the edit mode changed.
    void showPage(const CatalogPage& page, const QString& title, bool editMode, bool hintShown);
    // Opens, keeps or closes the category browser.
    void showCategory(const Category& category);
    void updateColumns();
    // Shows every dragged cell in its place again.
    void clearDragging();

    const CatalogPage& page() const { return m_page; }
    // The empty cell under the point, if any.
    std::optional<CatalogPageCell> emptyCellAt(const QPoint& globalPos) const;

    static constexpr std::chrono::milliseconds kLongPress{500};

Q_SIGNALS:
    void articleTapped(const Article& article);
    void pickerRequested(const CatalogPageCell& target, const CatalogPage& page);
    void cellDragStarted(const CatalogPageCell& cell, const CatalogPage& page, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuildCells();
    void placeCells();

    QPointer<CatalogPagesController> m_pages;
    QPointer<SaleDataController> m_saleData;
    ArticleLookup m_lookup;
    CatalogPage m_page;
    QString m_title;
    bool m_editMode = false;
    bool m_built = false;
    int m_columns = 0;
    QStackedLayout* m_stack;
    QWidget* m_gridHolder;
    QGridLayout* m_grid;
    QWidget* m_hint;
    QList<QWidget*> m_cells;
    CategoryBrowserView* m_browser = nullptr;
    ClockTimer* m_longPress;
};
