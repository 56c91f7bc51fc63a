/*
 * Turns a failed lookup into a thrown refusal, so callers get a row without testing.
 */
#include "routes/refusing.h"

#include "back_office_data.h"

QJsonObject rowOrRefuse(const BackOfficeData& data, const QString& table, qint64 id,
                        const ticket_lines::Refusal& missing)
{
    const auto row = data.find(table, id);
    if (!row)
        throw missing;
    return *row;
}
