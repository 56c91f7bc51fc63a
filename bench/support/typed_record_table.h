#pragma once

class BoxAdapters;

// The terminal's typed records, registered once for every benchmark that
// opens or writes a box of its own.
BoxAdapters& typedRecordTable();
