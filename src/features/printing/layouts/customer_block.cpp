/*
 * Writes the customer section of a ticket under its own ruled heading. The name line is printed in
 * every case, while address, phone and comments appear when they are filled in, so no label stands
 * without a value.
 */
#include "features/printing/layouts/customer_block.h"

#include "features/printing/layouts/print_styles.h"
#include "platform/escpos/escpos_document.h"

#include <QStringList>

QString customerAddress(const Customer& customer)
{
    QStringList parts{customer.address};
    // The postal code is tested before its prefix is added: a bare "C.P. " would not count as
    // empty and would survive the removal below.
    if (!customer.postalCode.isEmpty())
        parts.append(QStringLiteral("C.P. ") + customer.postalCode);
    parts.append(customer.city);
    parts.append(customer.state);
    // Dropping empty parts before the join avoids doubled separators: a street, no city and "CDMX"
    // give "street, CDMX".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

void formatCustomer(const Customer& customer, EscPosDocument& document)
{
    document.rule();
    document.text(QStringLiteral("CLIENTE"), PrintStyles::centered);
    document.rule();
    document.text(QStringLiteral("Nombre: ") + customer.name);
    if (!customer.address.isEmpty())
        document.text(QStringLiteral("Dirección: ") + customerAddress(customer));
    if (!customer.phone.isEmpty())
        document.text(QStringLiteral("Teléfono: ") + customer.phone);
    if (!customer.comments.isEmpty())
        document.text(QStringLiteral("Comentarios: ") + customer.comments);
}
