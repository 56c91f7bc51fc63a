/*
 * Finds the stack page around a widget and pops it with a result, waiting on locationChanged while
 * another page covers it.
 */
#include "ui/router/page_result.h"

#include "ui/router/app_router.h"

#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <memory>

void closePageWithResult(QWidget* within, const QVariant& result)
{
    AppRouter* router = within ? AppRouter::of(within) : nullptr;
    if (!router)
        return;
    // The router's page is the widget the stack holds.
    QWidget* page = within;
    // Climbs to the stack's direct child, since `within` may be nested deep inside the page.
    while (page && page->parentWidget() != router->stack())
        page = page->parentWidget();
    if (!page)
        return;
    if (router->currentPage() == page) {
        router->pop(result);
        return;
    }
    // Shared so that the slot can disconnect its own connection, which is known only after connect
    // returns.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    QPointer<AppRouter> watched(router);
    *waiting = QObject::connect(router, &AppRouter::locationChanged, page, [waiting, watched, page, result] {
        if (!watched || watched->currentPage() != page)
            return;
        // Once the navigation that uncovered the page has finished.
        QMetaObject::invokeMethod(
            page,
            [waiting, watched, page, result] {
                // Several location changes may queue several calls; the first one clears the
                // connection, so later ones stop here.
                if (!watched || watched->currentPage() != page || !*waiting)
                    return;
                QObject::disconnect(*waiting);
                *waiting = {};
                watched->pop(result);
            },
            Qt::QueuedConnection);
    });
}
