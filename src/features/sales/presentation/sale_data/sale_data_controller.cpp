/*
 * Fills the sale screen's state by awaiting the use cases and publishing each outcome through
 * change(). A load sets its status to loading, then to success, or to failure with a message.
 * Article loads go through publishArticles, which also replaces the folded names that
 * searchArticles matches by index. The controller may be destroyed during an await, so each
 * coroutine here holds a QPointer to itself and checks it before touching members again.
 */
#include "features/sales/presentation/sale_data/sale_data_controller.h"

#include "core/concurrency/run_off_thread.h"
#include "features/sales/domain/catalogue/articles_by_name.h"
#include "features/sales/domain/catalogue/search_text.h"
#include "platform/memory/free_memory.h"

#include <QPointer>

SaleDataController::SaleDataController(GetCategories getCategories, GetArticles getArticles,
                                       GetArticlesByCategory getArticlesByCategory,
                                       GetDeliveryMethods getDeliveryMethods, GetOpenTickets getOpenTickets,
                                       QObject* parent)
    : Controller<SaleDataState>({}, parent)
    , m_getCategories(std::move(getCategories))
    , m_getArticles(std::move(getArticles))
    , m_getArticlesByCategory(std::move(getArticlesByCategory))
    , m_getDeliveryMethods(std::move(getDeliveryMethods))
    , m_getOpenTickets(std::move(getOpenTickets))
{
}

QCoro::Task<void> SaleDataController::loadCategories()
{
    QPointer<SaleDataController> self(this);
    const auto failed = [&](const Failure& failure) {
        change([&](auto& s) {
            s.categoriesStatus = BlocDataStatus::failure;
            s.message = failure.message();
        });
    };
    change([](auto& s) { s.categoriesStatus = BlocDataStatus::loading; });
    const Result<QList<Category>> categories = co_await m_getCategories();
    if (!self)
        co_return;
    if (categories.isFailure()) {
        failed(categories.failure());
        co_return;
    }
    // The status stays at loading until both reads succeed. If this one fails, the categories just
    // read are not published and the earlier lists remain.
    const Result<QList<DeliveryMethod>> methods = co_await m_getDeliveryMethods();
    if (!self)
        co_return;
    if (methods.isFailure()) {
        failed(methods.failure());
        co_return;
    }
    change([&](auto& s) {
        // The entry with id 0 goes first, so two stored categories give a list of three.
        s.categories = QList<Category>{SaleDataState::allCategories()} + categories.value();
        s.deliveryMethods = methods.value();
        s.categoriesStatus = BlocDataStatus::success;
    });
}

// load is taken by value so that the callable lives in the coroutine frame across the awaits. A
// reference to the caller's temporary lambda would dangle, since the callers return the task at
// once.
template <typename Load>
QCoro::Task<void> SaleDataController::publishArticles(Load load, bool whole)
{
    QPointer<SaleDataController> self(this);
    // If load 1 is still waiting when load 2 starts, the counter becomes 2 and load 1 leaves
    // without publishing, its failure included.
    const quint64 thisLoad = ++m_articleLoads;
    // self must be tested first, because m_articleLoads is a member and cannot be read once the
    // controller is gone.
    const auto superseded = [&] { return !self || thisLoad != m_articleLoads; };
    change([](auto& s) { s.articlesStatus = BlocDataStatus::loading; });
    const Result<QList<Article>> result = co_await load();
    if (superseded())
        co_return;
    if (result.isFailure()) {
        change([&](auto& s) {
            s.articlesStatus = BlocDataStatus::failure;
            s.message = result.failure().message();
        });
        co_return;
    }
    // Built in a statement of its own (GCC 12, see guardedAsync).
    auto ordering = runOffThread([articles = result.value()] { return ArticlesByName::of(articles); });
    ArticlesByName sorted = co_await std::move(ordering);
    if (superseded())
        co_return;
    // Replaced together with allArticles, with no await in between, so a search cannot run while
    // the two disagree on their indexes.
    m_foldedNames = std::move(sorted.foldedNames);
    change([&](auto& s) {
        // The shown list becomes the full one again, which drops the narrowing of an earlier
        // search.
        s.articles = sorted.articles;
        s.allArticles = sorted.articles;
        if (whole)
            s.catalogue = sorted.articles;
        s.articlesStatus = BlocDataStatus::success;
    });
}

QCoro::Task<void> SaleDataController::loadArticles()
{
    return publishArticles([this] { return m_getArticles(); }, true);
}

QCoro::Task<void> SaleDataController::loadArticlesByCategory(qint64 categoryId)
{
    return publishArticles([this, categoryId] { return m_getArticlesByCategory(categoryId); }, categoryId == 0);
}

void SaleDataController::searchArticles(const QString& text)
{
    const QString wanted = SearchText::folded(text);
    change([&](auto& s) {
        // A fresh list, read through const access: clearing or indexing the
        // shared lists would copy the whole catalogue first.
        const QList<Article>& all = s.allArticles;
        // Indexes are gathered first so that the result can reserve its exact size: matches at 0
        // and 3 reserve room for two articles.
        QList<qsizetype> matches;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (SearchText::matches(m_foldedNames.at(i), wanted))
                matches.append(i);
        }
        QList<Article> found;
        found.reserve(matches.size());
        for (const qsizetype i : std::as_const(matches))
            found.append(all.at(i));
        s.articles = std::move(found);
    });
}

void SaleDataController::toggleSearch()
{
    change([](auto& s) {
        s.searchOpen = !s.searchOpen;
        // Opening and closing both bring back the full list, so no narrowing outlives the search
        // field.
        s.articles = s.allArticles;
    });
}

void SaleDataController::toggleTileStyle()
{
    change([](auto& s) { s.tileStyle = !s.tileStyle; });
}

QCoro::Task<void> SaleDataController::loadOpenTickets(qint64 restaurantId)
{
    QPointer<SaleDataController> self(this);
    change([](auto& s) { s.openTicketsStatus = BlocDataStatus::loading; });
    const Result<QList<Ticket>> result = co_await m_getOpenTickets(restaurantId);
    if (!self)
        co_return;
    // A failure leaves openTickets as it was, so the last tickets read stay in the state.
    result.fold(
        [&](const Failure& failure) {
            change([&](auto& s) {
                s.openTicketsStatus = BlocDataStatus::failure;
                s.message = failure.message();
            });
        },
        [&](const QList<Ticket>& tickets) {
            change([&](auto& s) {
                s.openTickets = tickets;
                s.openTicketsStatus = BlocDataStatus::success;
            });
        });
}

QCoro::Task<void> SaleDataController::reloadAll(qint64 restaurantId)
{
    QPointer<SaleDataController> self(this);
    // A failed step does not stop the next one: it is recorded in the state, not returned. Only
    // the loss of the controller ends the chain early.
    co_await loadCategories();
    if (!self)
        co_return;
    co_await loadArticles();
    if (!self)
        co_return;
    // The catalogue's read and ordering ran on worker threads; what they
    // freed would stay resident in those threads' arenas.
    giveBackFreeMemory();
    co_await loadOpenTickets(restaurantId);
}
