#pragma once

#include "model/catalog/catalog_page.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class CatalogPageGrid;
class CatalogPageTab;
class CatalogPagesController;
class ProductsBrowserView;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class SaleDataController;

// The catalogue area of the sale screen: the products browser and the
// quick-access pages, one at a time, chosen by a row of tabs. In edit mode
// the pages are arranged here: cells are dragged onto empty cells (also of
// another page, by holding the dragged cell over its tab), filled from the
// picker and removed; pages are added, moved, renamed and deleted.
//
// A tap on an article (in a browser or a cell) is handed on by
// articleTapped; what it does is up to the sale screen.
class CatalogPagesView : public QWidget {
    Q_OBJECT
public:
    CatalogPagesView(CatalogPagesController* pages, SaleDataController* saleData, QWidget* parent = nullptr);
    ~CatalogPagesView() override;

    // While the data download runs the products browser waits.
    void setDataDownloadRunning(bool running);
    // The page shown: 0 the products browser, k the page with id k.
    int currentIndex() const { return m_currentIndex; }

Q_SIGNALS:
    void articleTapped(const Article& article);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void renderTabs();
    void showIndex(int index);
    void selectPageTab(int pageId);
    void chooseOption(const CatalogPage& page, int option);
    void openPicker(const CatalogPageCell& target, const CatalogPage& page);
    std::optional<Article> findArticle(qint64 articleId);
    bool tabRowShown() const;
    static QString pageTitle(const CatalogPage& page, qsizetype place);

    void startDrag(const CatalogPageCell& cell, const CatalogPage& page, const QPoint& globalPos);
    void moveDrag(const QPoint& globalPos);
    void endDrag(const std::optional<QPoint>& dropAt);

    QPointer<CatalogPagesController> m_pages;
    QPointer<SaleDataController> m_saleData;
    int m_currentIndex = 0;
    QStackedWidget* m_area;
    ProductsBrowserView* m_products;
    QList<CatalogPageGrid*> m_grids;
    QWidget* m_tabRow;
    QHBoxLayout* m_tabLayout;
    QList<CatalogPageTab*> m_pageTabs;

    // The catalogue's article places by id, for the cells.
    QHash<qint64, qsizetype> m_articleIndex;
    const void* m_indexedCatalogue = nullptr;
    qsizetype m_indexedSize = -1;
    // What the last render showed of the sale data.
    bool m_shownTileStyle = false;
    QList<Article> m_shownCatalogue;

    struct Drag {
        CatalogPageCell cell;
        CatalogPage page;
        QLabel* copy;
    };
    std::optional<Drag> m_drag;
};
