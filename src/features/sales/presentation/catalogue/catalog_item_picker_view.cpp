/*
 * Builds a dialog with two faces, browsing by tab and searching, and returns the one entry the
 * user taps. The browse lists are filled once in the constructor, while the results list follows
 * the search controller: each stateChanged runs render, which switches the face, replaces the
 * search field when needed and refills the results. A tap in any of the three lists ends in pick,
 * which closes the dialog and then calls the callback.
 */
#include "features/sales/presentation/catalogue/catalog_item_picker_view.h"

#include "features/sales/presentation/catalogue/catalog_search_controller.h"
#include "features/sales/presentation/catalogue/catalog_search_field.h"
#include "features/sales/presentation/catalogue/catalogue_icon.h"
#include "features/sales/presentation/catalogue/picker_entry_model.h"
#include "features/sales/presentation/catalogue/picker_row_delegate.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/touch_scrolling.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The icon takes the parent's button text colour at creation, so a later palette change does not
// recolour it.
QToolButton* iconButton(const QString& objectName, CatalogueIcon icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(catalogueIcon(icon, parent->palette().color(QPalette::ButtonText)));
    button->setIconSize({24, 24});
    return button;
}

} // namespace

CatalogItemPickerView::CatalogItemPickerView(const QList<Article>& articles, const QList<Category>& categories,
                                             OnPicked onPicked, QWidget* parent)
    : QDialog(parent), m_onPicked(std::move(onPicked)), m_search(new CatalogSearchController(this)),
      m_articles(new PickerEntryModel(this)), m_categories(new PickerEntryModel(this)),
      m_results(new PickerEntryModel(this)), m_modes(new QStackedWidget(this)), m_tabs(new QTabBar(this)),
      m_tabPages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("catalogItemPicker"));
    // Closing schedules the dialog for deletion, so a pointer returned by open must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(560, 640);
    // The results model too gets the full article list, although its entries are only the matches
    // of a search.
    for (PickerEntryModel* model : {m_articles, m_categories, m_results})
        model->setCountedArticles(articles);
    m_articles->setEntries(articles, {});
    m_categories->setEntries({}, categories);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* titleBar = new QHBoxLayout;
    auto* close = iconButton(QStringLiteral("pickerClose"), CatalogueIcon::close, this);
    titleBar->addWidget(close);
    auto* title = new QLabel(QStringLiteral("Agrega artículos o categorías a la página"), this);
    title->setObjectName(QStringLiteral("pickerTitle"));
    titleBar->addWidget(title, 1);
    layout->addLayout(titleBar);
    layout->addWidget(m_modes, 1);

    // Browsing: two tabs and a search button over the two lists.
    auto* browse = new QWidget(m_modes);
    auto* browseLayout = new QVBoxLayout(browse);
    browseLayout->setContentsMargins(0, 0, 0, 0);
    auto* tabRow = new QHBoxLayout;
    m_tabs->setObjectName(QStringLiteral("pickerTabs"));
    m_tabs->addTab(QStringLiteral("Artículos"));
    m_tabs->addTab(QStringLiteral("Categorías"));
    tabRow->addWidget(m_tabs, 1);
    auto* openSearch = iconButton(QStringLiteral("pickerSearchOpen"), CatalogueIcon::search, browse);
    tabRow->addWidget(openSearch);
    browseLayout->addLayout(tabRow);
    auto* divider = new QFrame(browse);
    divider->setFrameShape(QFrame::HLine);
    browseLayout->addWidget(divider);
    // These pages must be added in the order of the tabs, because the tab index is used directly
    // as the page index.
    m_tabPages->addWidget(entryList(QStringLiteral("pickerArticles"), m_articles, 24));
    m_tabPages->addWidget(entryList(QStringLiteral("pickerCategories"), m_categories, 24));
    browseLayout->addWidget(m_tabPages, 1);
    // Browsing has to be page 0 and searching page 1: render selects them by those numbers.
    m_modes->addWidget(browse);

    // Searching: a field and a close button over one list of both.
    auto* searching = new QWidget(m_modes);
    auto* searchLayout = new QVBoxLayout(searching);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    m_searchHeader = new QHBoxLayout;
    // The header starts with the close button alone; rebuildSearchField puts the field in front of
    // it on each opening.
    m_searchHeader->addWidget(iconButton(QStringLiteral("pickerSearchClose"), CatalogueIcon::close, searching));
    searchLayout->addLayout(m_searchHeader);
    searchLayout->addWidget(entryList(QStringLiteral("pickerResults"), m_results, 0), 1);
    m_modes->addWidget(searching);

    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_tabs, &QTabBar::currentChanged, m_tabPages, &QStackedWidget::setCurrentIndex);
    connect(openSearch, &QToolButton::clicked, m_search, &CatalogSearchController::toggleSearch);
    // The button was kept in no variable, so it is looked up by object name; the name must match
    // the one given above, and the button must already be in this dialog's widget tree.
    connect(findChild<QToolButton*>(QStringLiteral("pickerSearchClose")), &QToolButton::clicked, m_search,
            &CatalogSearchController::toggleSearch);
    connect(m_search, &ControllerBase::stateChanged, this, &CatalogItemPickerView::render);

    m_search->setArticles(articles);
    m_search->setCategories(categories);
    // Applies the starting state explicitly, so the view is right whether or not the two setters
    // above signalled a change.
    render();
}

CatalogItemPickerView* CatalogItemPickerView::open(const QList<Article>& articles, const QList<Category>& categories,
                                                   OnPicked onPicked, QWidget* parent)
{
    auto* picker = new CatalogItemPickerView(articles, categories, std::move(onPicked), parent);
    // The static open hides the inherited one, hence the qualified call. It shows the dialog
    // without blocking, so the choice arrives later through the callback.
    picker->QDialog::open();
    return picker;
}

QWidget* CatalogItemPickerView::entryList(const QString& objectName, PickerEntryModel* model, int sideMargin)
{
    auto* list = new QListView(this);
    list->setObjectName(objectName);
    list->setModel(model);
    list->setItemDelegate(new PickerRowDelegate(list));
    // Lets the view measure one row and reuse its size, which holds only while the delegate gives
    // all rows the same height.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape(QFrame::NoFrame);
    TouchScrolling::enable(list);
    // The lambda keeps the model this list shows, so the row number is looked up in the right one
    // of the three.
    connect(list, &QListView::clicked, this, [this, model](const QModelIndex& index) {
        if (index.isValid())
            pick(model->entryAt(index.row()));
    });
    // The wrapper widget carries the side margins: 24 pixels for the browse lists, 0 for the
    // results.
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(sideMargin, 0, sideMargin, 0);
    layout->addWidget(list);
    return holder;
}

void CatalogItemPickerView::rebuildSearchField()
{
    // Deleting the field also takes it out of the header layout; on the first opening the pointer
    // is null and this does nothing.
    delete m_searchField;
    m_searchField = nullptr;
    if (!m_searchShown)
        return;
    // A new field each opening: it starts empty, whatever the last query was.
    m_searchField =
        catalogSearchField(QStringLiteral("pickerSearchField"), m_search, &CatalogSearchController::search, this);
    m_searchHeader->insertWidget(0, m_searchField, 1);
}

void CatalogItemPickerView::render()
{
    const CatalogSearchState& s = m_search->state();
    // The field is rebuilt only when the search opens or closes. Doing it on each state change
    // would replace the field under the user while a query is being typed.
    if (s.searchOpen != m_searchShown) {
        m_searchShown = s.searchOpen;
        rebuildSearchField();
    }
    m_modes->setCurrentIndex(s.searchOpen ? 1 : 0);
    // While the search is closed the results list is hidden and keeps its old entries; they are
    // replaced on the next opening.
    if (s.searchOpen)
        m_results->setEntries(s.filteredArticles, s.filteredCategories);
}

void CatalogItemPickerView::pick(const CatalogPickerResult& result)
{
    // Copied first because accept closes the dialog and sets its deletion going; from there on no
    // member is needed. The callback runs with the picker already closed, so it can open another
    // window.
    const OnPicked onPicked = m_onPicked;
    accept();
    // Calling an empty std::function throws, so a picker opened without a callback just closes.
    if (onPicked)
        onPicked(result);
}
