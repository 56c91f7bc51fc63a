#pragma once

#include <QString>
#include <QStringList>

// The terminal's locations. A path parameter is a colon and its name; it
// matches the text after its prefix up to the next "/" or literal text.
namespace AppRoutes {

inline const QString login = QStringLiteral("/login");
inline const QString getData = QStringLiteral("/get-data");
inline const QString appPrefs = QStringLiteral("/app-prefs");
inline const QString sale = QStringLiteral("/");
inline const QString numpad = QStringLiteral("/numpad:type");
inline const QString tickets = QStringLiteral("/tickets");
inline const QString splitTicket = QStringLiteral("/split-ticket");
inline const QString assignTicket = QStringLiteral("/assign-ticket");
inline const QString pinCode = QStringLiteral("/pincode");
inline const QString productDetail = QStringLiteral("/product-detail:isToEdit");
inline const QString orderCustomer = QStringLiteral("/order-customer");
inline const QString billPayment = QStringLiteral("/bill-payment:total&:ticketId");
inline const QString combineTicket = QStringLiteral("/combine-ticket");
inline const QString settings = QStringLiteral("/settings");
inline const QString settingsPrinters = QStringLiteral("/settings/printers");
inline const QString settingsKitchenDevices = QStringLiteral("/settings/kitchen_devices");
inline const QString receipts = QStringLiteral("/receipts");
inline const QString printFailure = QStringLiteral("/print-failure");
inline const QString support = QStringLiteral("/support");
inline const QString shift = QStringLiteral("/shift");
inline const QString cashFlow = QStringLiteral("/cashFlow");
inline const QString shiftClosed = QStringLiteral("/shiftClosed");
inline const QString unclosedSales = QStringLiteral("/unclosed-sales");

// Every route pattern, in matching order.
const QStringList& all();

// The locations of the parameter routes, as screens build them.
QString numpadLocation(const QString& type);           // "/numpadprice"
QString productDetailLocation(bool isToEdit);          // "/product-detailtrue"
QString billPaymentLocation(const QString& total, qint64 ticketId); // "/bill-payment12.50&7"

} // namespace AppRoutes
