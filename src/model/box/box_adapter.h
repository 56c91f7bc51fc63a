#pragma once

#include "model/box/box_record.h"

#include <QHashFunctions>

#include <typeindex>

class BoxReader;
class BoxWriter;

// Writes one record type into the box and reads it back. The box writes
// the type byte (32 + type id) in front of the payload.
class BoxAdapter {
public:
    virtual ~BoxAdapter() = default;
    virtual int typeId() const = 0;
    virtual std::type_index recordType() const = 0;
    // The record type's name, for error texts.
    virtual QString typeName() const = 0;
    virtual void write(BoxWriter& writer, const BoxRecord& record) const = 0;
    virtual BoxRecord read(BoxReader& reader) const = 0;
    // Reads past one record, failing exactly where read would. This one
    // reads the record and drops it; adapters override it to check without
    // building anything.
    virtual void check(BoxReader& reader) const { read(reader); }
    // Reads the payload straight into `out`, an object of the C++ type the
    // record stands for, as read would. Only adapters whose records nest
    // inside others offer it.
    virtual void readInto(BoxReader& reader, void* out) const;

    bool operator==(const BoxAdapter& other) const { return recordType() == other.recordType(); }
};

inline size_t qHash(const BoxAdapter& adapter, size_t seed = 0) { return ::qHash(adapter.typeId(), seed); }
