#pragma once

#include "core/concurrency/turn_queue.h"
#include "core/state/controller.h"
#include "features/sales/domain/usecases/get_catalog_pages.h"
#include "features/sales/domain/usecases/save_catalog_pages.h"
#include "features/sales/presentation/catalogue/catalog_pages_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The terminal's quick-access pages. Every edit is stored at once and read
// back, so the state shows what the store holds. Edits run one after
// another in the order they were asked for: each starts from the pages read
// back after the one before, so none is lost when two come quickly.
class CatalogPagesController : public Controller<CatalogPagesState> {
    Q_OBJECT
public:
    CatalogPagesController(GetCatalogPages getCatalogPages, SaveCatalogPages saveCatalogPages,
                           QObject* parent = nullptr);

    QCoro::Task<void> loadPages();
    QCoro::Task<void> savePages(QList<CatalogPage> pages);

    QCoro::Task<void> addPage();
    QCoro::Task<void> movePage(qint64 pageId, bool toLeft);
    QCoro::Task<void> deletePage(CatalogPage page);
    QCoro::Task<void> renamePage(qint64 pageId);
    // Exactly one of article and category is given; the target is an empty cell.
    QCoro::Task<void> placeInCell(std::optional<Article> article, std::optional<Category> category,
                                  CatalogPageCell target, CatalogPage page);
    QCoro::Task<void> clearCell(CatalogPageCell cell, CatalogPage page);

    void preparePageNameInput(const CatalogPage& page);
    void setPageNameInput(const QString& text);
    void startEditing();
    void finishEditing();
    // The empty category closes the open one.
    void selectCategory(const Category& category);

private:
    using Edit = std::function<QList<CatalogPage>(const QList<CatalogPage>&)>;

    // Waits for the edits before it, then stores what the edit makes of the
    // pages and reads them back.
    QCoro::Task<void> applyEdit(Edit edit);
    QCoro::Task<void> storeAndReadBack(QList<CatalogPage> pages);
    QCoro::Task<void> readPages();


    GetCatalogPages m_getCatalogPages;
    SaveCatalogPages m_saveCatalogPages;
    TurnQueue m_turns;
};
