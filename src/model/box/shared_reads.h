#pragma once

#include "model/box/record_memo.h"
#include "model/box/text_pool.h"

// What the reads of one thread share within one build of values. It keeps
// views of the bytes read: it must not outlive them.
struct SharedReads {
    TextPool texts;
    RecordMemo records;
};
