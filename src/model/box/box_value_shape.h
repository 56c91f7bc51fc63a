#pragma once

#include "model/box/box_value.h"

class BoxAdapter;

// What checking a value without building it tells: its kind, and what a
// record's field needs to know to accept it.
struct BoxValueShape {
    BoxValue::Kind kind = BoxValue::Kind::Null;
    // Record: its adapter. List: the adapter of every element, when all are
    // records of one type (an empty list has none and is uniform).
    const BoxAdapter* record = nullptr;
    // List: every element is a record of the type `record` names.
    bool uniformRecords = false;
    // IntList: every element fits in a byte (0 to 255).
    bool byteRange = false;

    bool isNull() const { return kind == BoxValue::Kind::Null; }
};
