#pragma once

#include "model/staff/customer.h"

#include <QString>

class EscPosDocument;

// The customer of a bill or receipt: name, address, phone and comments.
void formatCustomer(const Customer& customer, EscPosDocument& document);

// The customer's address with its parts kept apart:
// "Av. Juárez 12, C.P. 03230, Ciudad de México, CDMX"; empty parts are left out.
QString customerAddress(const Customer& customer);
