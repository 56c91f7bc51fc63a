#pragma once

#include <QString>

// The keys of the local store; each holds one typed record or a list of them.
namespace StoreKeys {
inline const QString user = QStringLiteral("user");
inline const QString appPrefs = QStringLiteral("app_prefs");
inline const QString settings = QStringLiteral("settings");
inline const QString paymentMethods = QStringLiteral("paymentMethods");
inline const QString kitchenDevices = QStringLiteral("kitchenDevices");
inline const QString roles = QStringLiteral("roles");
inline const QString employees = QStringLiteral("employees");
inline const QString deliveryMethods = QStringLiteral("deliveryMethods");
inline const QString categories = QStringLiteral("categories");
inline const QString articles = QStringLiteral("articles");
inline const QString printingGroups = QStringLiteral("printingGroups");
inline const QString printers = QStringLiteral("printers");
inline const QString shift = QStringLiteral("shift");
inline const QString cashFlows = QStringLiteral("cashFlows");
inline const QString billPayments = QStringLiteral("billPayments");
inline const QString catalogTabs = QStringLiteral("catalogTabs");
inline const QString customers = QStringLiteral("customers");
inline const QString tickets = QStringLiteral("tickets");
// Paid sales the back office has not closed yet.
inline const QString unclosedSales = QStringLiteral("unclosedSales");
} // namespace StoreKeys
