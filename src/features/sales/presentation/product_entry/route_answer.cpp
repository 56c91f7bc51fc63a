#include "features/sales/presentation/product_entry/route_answer.h"

#include "ui/router/app_router.h"

#include <QWidget>

#include <memory>

void pushForAnswer(AppRouter& router, const QString& location, const QVariant& argument, QObject* receiver,
                   RouteAnswerHandler onAnswer)
{
    auto answered = std::make_shared<bool>(false);
    auto handler = std::make_shared<RouteAnswerHandler>(std::move(onAnswer));
    router.push(location, argument, receiver, [answered, handler](const QVariant& result) {
        if (std::exchange(*answered, true))
            return;
        (*handler)(result);
    });
    // The router drops a page before it hands over the result, and deletes
    // it later: a page destroyed unanswered was left without a value.
    QWidget* page = router.currentPage();
    if (!page || !receiver)
        return;
    QObject::connect(page, &QObject::destroyed, receiver, [answered, handler] {
        if (std::exchange(*answered, true))
            return;
        (*handler)(std::nullopt);
    });
}
