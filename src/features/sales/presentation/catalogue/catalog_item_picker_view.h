#pragma once

#include "features/sales/presentation/catalogue/catalog_picker_result.h"

#include <QDialog>

#include <functional>

class CatalogSearchController;
class PickerEntryModel;
class QHBoxLayout;
class QListView;
class QStackedWidget;
class QTabBar;

// The dialog in which the operator chooses the article or category for an
// empty quick-access cell. It holds a search of its own for this opening.
// A tapped row closes it and hands the choice to onPicked; its close button
// and Escape close it without a choice. Deleted once closed.
class CatalogItemPickerView : public QDialog {
    Q_OBJECT
public:
    using OnPicked = std::function<void(const CatalogPickerResult&)>;

    CatalogItemPickerView(const QList<Article>& articles, const QList<Category>& categories, OnPicked onPicked,
                          QWidget* parent);

    static CatalogItemPickerView* open(const QList<Article>& articles, const QList<Category>& categories,
                                       OnPicked onPicked, QWidget* parent);

private:
    QWidget* entryList(const QString& objectName, PickerEntryModel* model, int sideMargin);
    void render();
    void rebuildSearchField();
    void pick(const CatalogPickerResult& result);

    OnPicked m_onPicked;
    CatalogSearchController* m_search;
    PickerEntryModel* m_articles;
    PickerEntryModel* m_categories;
    PickerEntryModel* m_results;
    QStackedWidget* m_modes;
    QTabBar* m_tabs;
    QStackedWidget* m_tabPages;
    QHBoxLayout* m_searchHeader = nullptr;
    QWidget* m_searchField = nullptr;
    bool m_searchShown = false;
};
