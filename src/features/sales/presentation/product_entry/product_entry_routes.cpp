/*
 * Builds the pad and detail pages from route requests and registers both builders with the router.
 * Parameters and arguments are checked here, before a page is made: a wrong pad type or a missing
 * order line throws, while unusable optional entries are dropped.
 */
#include "features/sales/presentation/product_entry/product_entry_routes.h"

#include "features/sales/presentation/numpad/numpad_page.h"
#include "features/sales/presentation/product_detail/product_detail_page.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QVariantMap>

namespace {

QWidget* numpadPage(const RouteRequest& request)
{
    const QString typeName = request.param(QStringLiteral("type"));
    // An empty type name also means the price pad; any other unknown name throws.
    NumpadType type = NumpadType::price;
    if (typeName == QLatin1String("weight"))
        type = NumpadType::weight;
    else if (!typeName.isEmpty() && typeName != QLatin1String("price"))
        throw RouteArgumentError("the numeric pad is a price or a weight pad");
    // Other entries of the map, and entries of another type, are ignored.
    const QVariantMap argument = request.argument.toMap();
    const QVariant name = argument.value(QStringLiteral("name"));
    const QVariant weight = argument.value(QStringLiteral("weight"));
    std::optional<double> givenWeight;
    // A text such as "0.5" could be converted to a number, so strings are excluded by name. A
    // price pad gets no weight even if one is passed.
    if (type == NumpadType::weight && weight.isValid() && weight.canConvert<double>()
        && weight.metaType().id() != QMetaType::QString)
        givenWeight = weight.toDouble();
    return new NumpadPage(name.metaType().id() == QMetaType::QString ? name.toString() : QString(), type,
                          givenWeight);
}

QWidget* productDetailPage(const RouteRequest& request)
{
    const std::optional<OrderItem> line = request.argumentAs<OrderItem>();
    if (!line)
        throw RouteArgumentError("the product detail needs the order line");
    // Anything but exactly "true" opens the page for adding.
    return new ProductDetailPage(*line, request.param(QStringLiteral("isToEdit")) == QLatin1String("true"));
}

} // namespace

void addProductEntryRoutes(AppRouter& router)
{
    router.addRoute(AppRoutes::numpad, numpadPage);
    router.addRoute(AppRoutes::productDetail, productDetailPage);
}
