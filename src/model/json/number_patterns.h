#pragma once

#include <QtGlobal>

// Whether a JSON text holds, outside its quoted texts, a run of 20 digits or
// an 'e' or 'E' followed by three digits, with or without a sign between
// them. The text is looked at 64 bytes at a time, its quoted texts told
// apart as simdjson tells them: a quote escaped by an odd run of
// backslashes does not end a text. (A text that is not JSON may be judged
// either way: simdjson refuses it after.)
bool holdsLongNumberPattern(const char* data, qsizetype size);
