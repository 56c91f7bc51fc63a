/*
 * Navigation keeps m_entries, the ordered history, in step with the pages held by the
 * QStackedWidget. go() and push() first ask redirected(), then buildPage() takes the first route
 * whose pattern matches and adds its page to the widget, and showTop() displays the last entry and
 * announces it. Builders have to be attached with addRoute() before their route is visited, since
 * until then the route leads to the not-found page.
 */
#include "ui/router/app_router.h"

#include "ui/messages/overlay_lookup.h"
#include "ui/router/app_routes.h"
#include "ui/router/not_found_page.h"
#include "ui/router/redirect_by_auth_status.h"
#include "core/state/controller.h"

#include <QApplication>
#include <QDialog>
#include <QStackedWidget>

#include <exception>

AppRouter::AppRouter(QStackedWidget* stack, std::function<AuthenticationStatus()> status)
    : QObject(stack), m_stack(stack), m_status(std::move(status))
{
    setObjectName(QStringLiteral("appRouter"));
    // The order of this list is the order of matching in buildPage(), so where two patterns fit
    // one path, the earlier wins.
    for (const QString& route : AppRoutes::all())
        m_routes.push_back({RoutePattern(route), {}});
}

AppRouter::~AppRouter() = default;

AppRouter* AppRouter::of(const QWidget* widget)
{
    return findOverlayHost<AppRouter>(widget);
}

bool AppRouter::addRoute(const QString& pattern, RouteBuilder builder)
{
    for (Route& route : m_routes) {
        if (route.pattern.text() == pattern) {
            route.builder = std::move(builder);
            return true;
        }
    }
    // A visit to a route that was never attached would land elsewhere
    // without a word; say so where it is registered.
    qCritical("AppRouter: %s is not in the route list", qUtf8Printable(pattern));
    Q_ASSERT_X(false, "AppRouter::addRoute", "route pattern missing from AppRoutes::all()");
    return false;
}

QStringList AppRouter::routesWithoutPage() const
{
    QStringList missing;
    for (const Route& route : m_routes) {
        if (!route.builder)
            missing.append(route.pattern.text());
    }
    return missing;
}

void AppRouter::refreshOn(ControllerBase* controller)
{
    connect(controller, &ControllerBase::stateChanged, this, &AppRouter::refresh);
}

std::optional<QString> AppRouter::redirected(const QString& location) const
{
    // Without a status function the session counts as still verifying.
    const AuthenticationStatus status = m_status ? m_status() : AuthenticationStatus::verifying;
    const std::optional<QString> target = redirectByAuthStatus(status, location);
    // A target equal to the current path is no redirect. Otherwise refresh() would rebuild the
    // page on each published state, losing what was entered on it.
    if (!target || *target == matchedPath(location))
        return std::nullopt;
    return target;
}

void AppRouter::go(const QString& location, const QVariant& argument)
{
    if (const auto target = redirected(location))
        replaceStack(*target, {});
    else
        replaceStack(location, argument);
}

void AppRouter::push(const QString& location, const QVariant& argument)
{
    push(location, argument, nullptr, {});
}

void AppRouter::push(const QString& location, const QVariant& argument, QObject* receiver,
                     RouteResultHandler onResult)
{
    // A redirect leads to the root of another flow: the stack below goes.
    if (const auto target = redirected(location)) {
        // The argument, the receiver and the handler belong to the refused location, so they are
        // dropped and the handler never runs.
        replaceStack(*target, {});
        return;
    }
    // Without a receiver the result is for the page that pushed.
    QObject* guard = receiver ? receiver : currentPage();
    // Built before the entry is added: if the builder throws, the history is unchanged. The guard
    // is read earlier still, while the pushing page is on top.
    QWidget* page = buildPage(location, argument);
    m_entries.push_back({location, page, guard, std::move(onResult)});
    showTop();
}

bool AppRouter::pop(const QVariant& result)
{
    if (m_entries.size() < 2)
        return false;
    // The entry is moved out so that its handler outlives the removal. The handler runs last, when
    // the page below is already shown, so it may navigate again from a settled stack.
    Entry top = std::move(m_entries.back());
    m_entries.pop_back();
    dropPage(top.page);
    showTop();
    if (result.isValid() && top.onResult && top.receiver)
        top.onResult(result);
    return true;
}

void AppRouter::refresh()
{
    if (m_entries.empty())
        return;
    // Only the top location is checked, but a redirect replaces the whole stack, including pages
    // below that were never checked.
    if (const auto target = redirected(m_entries.back().location))
        replaceStack(*target, {});
}

QString AppRouter::location() const
{
    return m_entries.empty() ? QString() : m_entries.back().location;
}

QStringList AppRouter::locations() const
{
    QStringList out;
    for (const Entry& entry : m_entries)
        out << entry.location;
    return out;
}

QWidget* AppRouter::currentPage() const
{
    return m_entries.empty() ? nullptr : m_entries.back().page.data();
}

void AppRouter::replaceStack(const QString& location, const QVariant& argument)
{
    // Dialogs are rejected first, while the pages that may have opened them and their entries
    // still exist.
    closeDialogs();
    // Dropping the entries drops their result handlers with them: a result
    // never reaches a page that is gone.
    std::vector<Entry> old = std::move(m_entries);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. From here until
    // the new entry is added, currentPage() is null.
    m_entries.clear();
    for (Entry& entry : old)
        dropPage(entry.page);
    QWidget* page = buildPage(location, argument);
    m_entries.push_back({location, page, nullptr, {}});
    showTop();
}

QWidget* AppRouter::buildPage(const QString& location, const QVariant& argument)
{
    const QString path = matchedPath(location);
    for (const Route& route : m_routes) {
        const std::optional<RouteParams> params = route.pattern.match(path);
        if (!params)
            continue;
        // A matching route without a builder ends the search; later patterns are not tried, and
        // the not-found page is shown.
        if (!route.builder)
            break;
        QWidget* page = nullptr;
        try {
            // The builder receives the full location, although matching used only the path taken
            // from it.
            page = route.builder(RouteRequest{location, route.pattern.text(), *params, argument});
        } catch (const RouteArgumentError&) {
            // The one refusal a route makes; any other error is a fault for
            // the application's error hook, not a missing page.
            break;
        }
        if (!page)
            throw std::logic_error("The route of " + location.toStdString() + " built no page");
        // Adding the page makes the stack its parent and owner; dropPage() relies on this when it
        // takes the page out again.
        m_stack->addWidget(page);
        return page;
    }
    return notFoundPage(location);
}

QWidget* AppRouter::notFoundPage(const QString& location)
{
    auto* page = new NotFoundPage(location);
    // The way home uses go(), so the session status can still redirect it.
    connect(page, &NotFoundPage::homeRequested, this, [this] { go(AppRoutes::sale); });
    m_stack->addWidget(page);
    return page;
}

void AppRouter::closeDialogs()
{
    QWidget* window = m_stack->window();
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (!dialog || !dialog->isVisible() || !dialog->parentWidget())
            continue;
        // Dialogs of other windows stay open. reject() also ends a dialog's exec(), which then
        // returns as cancelled.
        if (dialog->parentWidget()->window() == window)
            dialog->reject();
    }
}

void AppRouter::dropPage(QWidget* page)
{
    // The entry's QPointer is null if the page was already deleted elsewhere.
    if (!page)
        return;
    m_stack->removeWidget(page);
    // removeWidget() leaves the page a child of the stack, so it is hidden explicitly until the
    // deferred deletion runs.
    page->hide();
    // Later: the page may be the one whose slot is navigating right now.
    page->deleteLater();
}

void AppRouter::showTop()
{
    if (QWidget* page = currentPage())
        m_stack->setCurrentWidget(page);
    // Emitted after the switch, so listeners that ask for currentPage() get the page now shown.
    Q_EMIT locationChanged(location());
}
