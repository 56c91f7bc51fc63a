#pragma once

#include "model/cash/shift.h"
#include "model/catalog/article_list.h"
#include "model/catalog/category.h"
#include "model/catalog/delivery_method.h"
#include "model/catalog/payment_method.h"
#include "model/printing/kitchen_device.h"
#include "model/printing/printer.h"
#include "model/staff/employee.h"
#include "model/staff/restaurant.h"
#include "model/staff/role.h"

#include <QList>

#include <optional>

// Everything the terminal downloads before anyone can sell, gathered in
// full before the first write.
struct TerminalData {
    ArticleList articles;
    QList<Category> categories;
    QList<DeliveryMethod> deliveryMethods;
    Restaurant restaurant;
    QList<Printer> printers;
    QList<KitchenDevice> kitchenDevices;
    QList<Employee> employees; // allowed in the restaurant, with their role joined in
    QList<Role> roles;
    QList<PaymentMethod> paymentMethods;
    std::optional<Shift> shift; // the terminal's open shift

    bool operator==(const TerminalData&) const = default;
};
