/*
 * Reads the downloaded catalogue from the local store and writes back the quick-access pages and
 * the current shift. The three catalogue lists go through readList, which turns an absent or
 * unreadable value into a CacheException. Pages have their own path, because there an absent value
 * is normal and leads to a first page being made and saved.
 */
#include "features/sales/data/sale_local_data_source_impl.h"

#include "core/concurrency/run_off_thread.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "features/sales/data/catalog_page_records.h"
#include "features/sales/domain/catalogue/catalog_page_edits.h"
#include "model/records/typed_records.h"

template <typename R>
QCoro::Task<QList<typename R::Entity>> SaleLocalDataSourceImpl::readList(QString key)
{
    const BoxValue value = co_await m_store->loadLocal(key);
    // The download writes every key before the sale screen opens: an absent
    // one means the terminal's data was never downloaded.
    if (value.isNull())
        throw CacheException(QStringLiteral("No hay datos descargados para \"%1\"").arg(key));
    // A catalogue of tens of thousands of articles is copied out of the
    // store off the event loop.
    auto copying = runOffThread([value] { return storedEntities<R>(value); });
    // An empty optional means the value is not a list of R's records; a stored list with no
    // elements is valid and comes back empty.
    std::optional<QList<typename R::Entity>> list = co_await std::move(copying);
    if (!list)
        throw CacheException(QStringLiteral("Los datos guardados para \"%1\" no son válidos").arg(key));
    co_return *list;
}

QCoro::Task<QList<Article>> SaleLocalDataSourceImpl::getArticles(qint64 categoryId)
{
    QList<Article> articles = co_await readList<ArticleModel>(StoreKeys::articles);
    // Category 0 returns before the second trip off the thread, as there is nothing to filter.
    if (categoryId == 0)
        co_return articles;
    auto narrowing = runOffThread([articles = std::move(articles), categoryId]() mutable {
        articles.removeIf([categoryId](const Article& article) { return article.category.id != categoryId; });
        // The list is a member of the lambda, not a local, so without std::move the return would
        // copy it; mutable lets removeIf change it.
        return std::move(articles);
    });
    co_return co_await std::move(narrowing);
}

QCoro::Task<QList<Category>> SaleLocalDataSourceImpl::getCategories()
{
    co_return co_await readList<CategoryModel>(StoreKeys::categories);
}

QCoro::Task<QList<DeliveryMethod>> SaleLocalDataSourceImpl::getDeliveryMethods()
{
    co_return co_await readList<DeliveryMethodModel>(StoreKeys::deliveryMethods);
}

QCoro::Task<QList<CatalogPage>> SaleLocalDataSourceImpl::getCatalogPages()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::catalogTabs);
    QList<CatalogPage> pages;
    if (!value.isNull()) {
        std::optional<QList<CatalogPage>> stored = storedEntities<CatalogPageModel>(value);
        if (!stored)
            throw CacheException(QStringLiteral("Las páginas guardadas no son válidas"));
        pages = std::move(*stored);
    }
    // A stored but empty list is treated like an absent one, so callers get at least one page.
    if (!pages.isEmpty())
        co_return pages;
    pages = {CatalogPageEdits::newPage(1)};
    // Saved before it is returned, so the next read finds this same page instead of making
    // another.
    co_await saveCatalogPages(CatalogPageRecords::fromPages(pages));
    co_return pages;
}

QCoro::Task<void> SaleLocalDataSourceImpl::saveCatalogPages(QList<CatalogPageModel> pages)
{
    BoxValue::List values;
    values.reserve(pages.size());
    for (CatalogPageModel& page : pages)
        values.append(BoxValue::of(std::move(page)));
    // Replaces the whole stored list: a page missing from the argument is gone from the store.
    co_await m_store->saveLocal(StoreKeys::catalogTabs, BoxValue::list(std::move(values)));
}

QCoro::Task<void> SaleLocalDataSourceImpl::setCurrentShiftId(Shift shift)
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::appPrefs);
    const std::optional<AppPrefs> prefs = storedEntity<AppPrefsModel>(stored);
    if (!prefs)
        throw CacheException(QStringLiteral("No hay una terminal elegida en este equipo"));
    // Each with-call gives a changed copy. For shift 42 only the terminal's current shift id
    // becomes 42, and the whole choice is then written back under its key.
    const BoxValue updated = storedValue<AppPrefsModel>(prefs->withTpv(prefs->tpv.withCurrentShiftId(shift.id)));
    co_await m_store->saveLocal(StoreKeys::appPrefs, updated);
}
