#pragma once

#include <QString>

class BoxAdapters;

// Registers the typed records of the model and of every feature that keeps
// its own, before the local store first opens. Returns why start-up cannot
// go on (two record types given one type id), empty when all are in: a
// terminal that silently left a record type out could neither keep nor
// read it.
QString registerStoredRecords(BoxAdapters& adapters);
