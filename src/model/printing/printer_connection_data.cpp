/*
 * Encodes a printer's connection details by handing them to fieldsToJson.
 */
#include "model/printing/printer_connection_data.h"

#include "model/json/json_value.h"

QJsonObject PrinterConnectionData::toJson() const
{
    return fieldsToJson(*this);
}
