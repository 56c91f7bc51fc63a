/*
 * Computes each edit of the quick-access pages on a copy of the list and returns that copy,
 * leaving the caller's list as it was. Edits that move or delete a page renumber the ids to follow
 * the order, so an id names a page only until the next such edit. Edits of cells first find their
 * page with placeOf and return the list unchanged when it is gone.
 */
#include "features/sales/domain/catalogue/catalog_page_edits.h"

#include <algorithm>

namespace CatalogPageEdits {

namespace {

// Both hold the same article or the same category, by id.
bool sameItem(const CatalogPageCell& a, const CatalogPageCell& b)
{
    // Two empty cells are not the same item: they fall through to false, as does an article
    // against a category.
    if (a.article && b.article)
        return a.article->id == b.article->id;
    if (a.category && b.category)
        return a.category->id == b.category->id;
    return false;
}

} // namespace

CatalogPageCell emptyCellAt(qsizetype index)
{
    // Ids count from 1 and positions from 0: index 4 gives id 5 at position 4.
    return CatalogPageCell::blank().withId(index + 1).withPosition(index);
}

CatalogPage newPage(qint64 id)
{
    CatalogPage page;
    page.id = id;
    page.cells.reserve(kCellsPerPage);
    for (int i = 0; i < kCellsPerPage; ++i)
        page.cells.append(emptyCellAt(i));
    return page;
}

QList<CatalogPage> renumbered(QList<CatalogPage> pages)
{
    for (qsizetype i = 0; i < pages.size(); ++i)
        pages[i] = pages[i].withId(i + 1);
    return pages;
}

qsizetype placeOf(const QList<CatalogPage>& pages, const CatalogPage& page)
{
    // Value comes before id because ids shift when pages are moved or deleted: an equal page is a
    // surer match than one that merely has the same number now.
    const qsizetype equal = pages.indexOf(page);
    if (equal >= 0)
        return equal;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (pages[i].id == page.id)
            return i;
    }
    return -1;
}

QList<CatalogPage> withPageAdded(const QList<CatalogPage>& pages)
{
    QList<CatalogPage> next = pages;
    // The id is free only while the pages are numbered 1 to n, as renumbered leaves them.
    next.append(newPage(pages.size() + 1));
    return next;
}

QList<CatalogPage> withPageMoved(const QList<CatalogPage>& pages, qint64 pageId, bool toLeft)
{
    QList<CatalogPage> next = pages;
    const auto found = std::find_if(next.cbegin(), next.cend(), [pageId](const CatalogPage& p) { return p.id == pageId; });
    if (found == next.cend())
        return next;
    const qsizetype from = found - next.cbegin();
    // Moving the third of pages A, B, C to the left gives A, C, B with ids 1, 2, 3, so C's id goes
    // from 3 to 2.
    const qsizetype to = toLeft ? from - 1 : from + 1;
    // The first page never goes left, nor the last right.
    if (to < 0 || to >= next.size())
        return renumbered(next);
    next.move(from, to);
    return renumbered(next);
}

QList<CatalogPage> withPageDeleted(const QList<CatalogPage>& pages, const CatalogPage& page)
{
    QList<CatalogPage> next = pages;
    const qsizetype place = placeOf(next, page);
    if (place >= 0)
        next.removeAt(place);
    return renumbered(next);
}

QList<CatalogPage> withPageRenamed(const QList<CatalogPage>& pages, qint64 pageId, const QString& name)
{
    QList<CatalogPage> next = pages;
    for (CatalogPage& page : next) {
        if (page.id == pageId) {
            page = page.withName(name);
            break;
        }
    }
    return next;
}

QList<CatalogPage> withItemPlaced(const QList<CatalogPage>& pages, const std::optional<Article>& article,
                                  const std::optional<Category>& category, const CatalogPageCell& target,
                                  const CatalogPage& page)
{
    QList<CatalogPage> next = pages;
    const qsizetype place = placeOf(next, page);
    if (place < 0)
        return next;
    QList<CatalogPageCell> cells = next[place].cells;
    // Clearing the old cell must come before filling the target. When the item is dropped on the
    // cell it already has, the cell is emptied and then filled again; the other way round could
    // wipe the new entry.
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i].article == article && cells[i].category == category) {
            cells[i] = emptyCellAt(i);
            break;
        }
    }
    for (qsizetype t = 0; t < cells.size(); ++t) {
        // The target is found by its id, not by its position.
        if (cells[t].id != target.id)
            continue;
        CatalogPageCell filled = target;
        filled.isCategory = category.has_value();
        if (article)
            filled.article = article;
        if (category)
            filled.category = category;
        // Takes the real index rather than the position the target came with, since
        // withCellCleared relies on it to find the cell later.
        filled.position = t;
        cells[t] = filled;
        break;
    }
    next[place] = next[place].withCells(cells);
    return next;
}

QList<CatalogPage> withCellCleared(const QList<CatalogPage>& pages, const CatalogPageCell& cell,
                                   const CatalogPage& page)
{
    QList<CatalogPage> next = pages;
    const qsizetype place = placeOf(next, page);
    if (place < 0)
        return next;
    QList<CatalogPageCell> cells = next[place].cells;
    qsizetype found = -1;
    // The first pass wants article and category equal in full, where two absent values count as
    // equal.
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i].article == cell.article && cells[i].category == cell.category) {
            found = i;
            break;
        }
    }
    // The cell as it was shown may differ in value from the stored one (a
    // save in between keeps less of an article): then its own place, when
    // it still holds the same item.
    const qsizetype own = cell.position;
    // The bounds are tested before the index is used, and the item is compared by id because the
    // slot may hold something else by now. A cell shown at position 3 with article 7 empties slot
    // 3 only if article 7 is still there.
    if (found < 0 && own >= 0 && own < cells.size() && sameItem(cells[own], cell))
        found = own;
    if (found >= 0)
        cells[found] = emptyCellAt(found);
    next[place] = next[place].withCells(cells);
    return next;
}

} // namespace CatalogPageEdits
