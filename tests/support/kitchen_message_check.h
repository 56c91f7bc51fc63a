#pragma once

#include <QByteArray>
#include <QString>

// What is wrong with a kitchen-screen message, held against the message the
// screens are built to read: compact JSON in UTF-8; the keys "id", "name",
// "comments", "employee", "products", "deliveryMethod", "orderedAt" in that
// order and no others; "deliveryMethod" always "COMER AQUI"; "orderedAt" as
// 2026-03-14T06:00:00; each product's keys "id", "qty", "name", "comments",
// "modifiers", "isPrepared" (false), "isCanceled"; each modifier's "id",
// "categoryId", "name", "options"; each option's "id", "name", "price",
// "cost"; ids and quantities plain integers, prices and costs with a
// fractional part; strings escaping only '"', '\' and control characters.
// The test order (named "Orden de prueba") carries its fixed values: id 1,
// no comments, employee "Propietario", and one product: id 1, qty 1,
// "Producto de prueba", no comments, no modifiers, not cancelled.
// Empty when nothing is.
QString kitchenMessageFault(const QByteArray& message);
