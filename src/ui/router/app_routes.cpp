/*
 * Lists the route patterns in matching order and builds locations for the parameter routes,
 * writing each value where the pattern has its colon and name.
 */
#include "ui/router/app_routes.h"

namespace AppRoutes {

const QStringList& all()
{
    // Built on the first call and then shared by reference, so callers pay for the copies once.
    static const QStringList routes = {
        login, getData, appPrefs, sale, numpad, tickets, splitTicket, assignTicket,
        pinCode, productDetail, orderCustomer, billPayment, combineTicket, settings,
        settingsPrinters, settingsKitchenDevices, receipts, printFailure, support,
        shift, cashFlow, shiftClosed, unclosedSales,
    };
    return routes;
}

QString numpadLocation(const QString& type)
{
    return QStringLiteral("/numpad") + type;
}

QString productDetailLocation(bool isToEdit)
{
    return QStringLiteral("/product-detail") + (isToEdit ? QStringLiteral("true") : QStringLiteral("false"));
}

QString billPaymentLocation(const QString& total, qint64 ticketId)
{
    return QStringLiteral("/bill-payment%1&%2").arg(total).arg(ticketId);
}

} // namespace AppRoutes
