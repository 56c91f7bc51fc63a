/*
 * Holds the quick-access pages in its state and carries each edit through to the store. The edit
 * methods wrap a function from old pages to new pages and pass it to applyEdit, which waits for
 * its turn, applies it to the current state and hands the result to storeAndReadBack. Loading and
 * saving take turns in the same queue. The edit flag, the name input and the selected category
 * change at once, without a turn.
 */
#include "features/sales/presentation/catalogue/catalog_pages_controller.h"

#include "features/sales/domain/catalogue/catalog_page_edits.h"

#include <QPointer>

using namespace CatalogPageEdits;

CatalogPagesController::CatalogPagesController(GetCatalogPages getCatalogPages, SaveCatalogPages saveCatalogPages,
                                               QObject* parent)
    : Controller<CatalogPagesState>(CatalogPagesState(), parent)
    , m_getCatalogPages(std::move(getCatalogPages))
    , m_saveCatalogPages(std::move(saveCatalogPages))
{
}

// Takes no turn of its own: its callers already hold one, and waiting for another here would block
// them. A failed read sets the message and keeps the pages shown so far.
QCoro::Task<void> CatalogPagesController::readPages()
{
    QPointer<CatalogPagesController> self(this);
    const Result<QList<CatalogPage>> result = co_await m_getCatalogPages();
    // The controller may be destroyed while the read is pending, so the pointer is checked before
    // the state is touched.
    if (!self)
        co_return;
    result.fold([&](const Failure& failure) { change([&](auto& s) { s.message = failure.message(); }); },
                [&](const QList<CatalogPage>& pages) { change([&](auto& s) { s.pages = pages; }); });
}

QCoro::Task<void> CatalogPagesController::storeAndReadBack(QList<CatalogPage> pages)
{
    QPointer<CatalogPagesController> self(this);
    const Result<Unit> saved = co_await m_saveCatalogPages(std::move(pages));
    if (!self)
        co_return;
    // The message survives a successful read back, because readPages then sets the pages alone.
    if (saved.isFailure())
        change([&](auto& s) { s.message = saved.failure().message(); });
    // Read back in every case: the state shows what the store still holds.
    co_await readPages();
}

QCoro::Task<void> CatalogPagesController::loadPages()
{
    const TurnQueue::Turn turn = co_await m_turns.take();
    co_await readPages();
}

QCoro::Task<void> CatalogPagesController::savePages(QList<CatalogPage> pages)
{
    const TurnQueue::Turn turn = co_await m_turns.take();
    co_await storeAndReadBack(std::move(pages));
}

QCoro::Task<void> CatalogPagesController::applyEdit(Edit edit)
{
    QPointer<CatalogPagesController> self(this);
    const TurnQueue::Turn turn = co_await m_turns.take();
    if (!self)
        co_return;
    // The pages are read after the turn is granted, not when the edit was asked for. Two quick
    // calls of addPage on 2 pages thus work from 2 and then from 3, if the first is stored.
    QList<CatalogPage> pages = edit(state().pages);
    co_await storeAndReadBack(std::move(pages));
}

QCoro::Task<void> CatalogPagesController::addPage()
{
    return applyEdit([](const QList<CatalogPage>& pages) { return withPageAdded(pages); });
}

QCoro::Task<void> CatalogPagesController::movePage(qint64 pageId, bool toLeft)
{
    // The arguments are captured by value, since the edit may run long after this call has
    // returned.
    return applyEdit([=](const QList<CatalogPage>& pages) { return withPageMoved(pages, pageId, toLeft); });
}

QCoro::Task<void> CatalogPagesController::deletePage(CatalogPage page)
{
    return applyEdit([page](const QList<CatalogPage>& pages) { return withPageDeleted(pages, page); });
}

QCoro::Task<void> CatalogPagesController::renamePage(qint64 pageId)
{
    // The name typed when the operator saved, not when the edit gets its turn.
    const QString name = state().pageNameInput.value();
    return applyEdit([=](const QList<CatalogPage>& pages) { return withPageRenamed(pages, pageId, name); });
}

QCoro::Task<void> CatalogPagesController::placeInCell(std::optional<Article> article, std::optional<Category> category,
                                                      CatalogPageCell target, CatalogPage page)
{
    return applyEdit([=](const QList<CatalogPage>& pages) {
        return withItemPlaced(pages, article, category, target, page);
    });
}

QCoro::Task<void> CatalogPagesController::clearCell(CatalogPageCell cell, CatalogPage page)
{
    return applyEdit([=](const QList<CatalogPage>& pages) { return withCellCleared(pages, cell, page); });
}

// Must run before the rename dialog is used, because renamePage takes the name from this input. An
// unnamed page starts from the default input.
void CatalogPagesController::preparePageNameInput(const CatalogPage& page)
{
    change([&](auto& s) {
        s.pageNameInput = page.name.isEmpty() ? SimpleTextInput() : SimpleTextInput(page.name, false, 1);
    });
}

void CatalogPagesController::setPageNameInput(const QString& text)
{
    change([&](auto& s) { s.pageNameInput = SimpleTextInput(text, false, 1); });
}

void CatalogPagesController::startEditing()
{
    change([](auto& s) { s.editMode = true; });
}

void CatalogPagesController::finishEditing()
{
    change([](auto& s) { s.editMode = false; });
}

void CatalogPagesController::selectCategory(const Category& category)
{
    change([&](auto& s) { s.selectedCategory = category; });
}
