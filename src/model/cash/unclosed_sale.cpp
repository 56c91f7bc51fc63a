/*
 * Copies the order part of a kept sale into a bill, leaving payments, total and progress flags
 * behind.
 */
#include "model/cash/unclosed_sale.h"

BillInfo UnclosedSale::order() const
{
    BillInfo bill;
    bill.name = name;
    bill.comment = comment;
    bill.deliveryMethod = deliveryMethod;
    bill.items = items;
    bill.customer = customer;
    return bill;
}

