#pragma once

#include "core/api/unsure_writes.h"

#include <QString>

// The terminal's shift openings, whichever screen sends them: the sale
// screen's "Abrir turno" and the shift page share one record of those whose
// answer was lost, so that neither sends an opening again before the back
// office was read.
class ShiftOpenings {
public:
    // The record, shared by every copy: give it to each repository that
    // opens a shift.
    UnsureWrites record() const { return m_record; }

    // The opening of the terminal's shift, known by this key in the record.
    static QString key(qint64 tpvId) { return QStringLiteral("POST /shifts %1").arg(tpvId); }

private:
    UnsureWrites m_record;
};
