#pragma once

#include "model/box/box_adapter.h"

#include <QList>

#include <array>
#include <map>
#include <memory>

// The record adapters known to the box, by type id. Registration happens
// once at start-up, before the box is opened; afterwards the table is only
// read (also by the box's file thread).
class BoxAdapters {
public:
    static constexpr int kMaxTypeId = 223;
    static constexpr int kRecordTypeByteBase = 32;

    // The table that start-up fills and the application's box uses.
    static BoxAdapters& shared();

    // Refuses ids outside 0..223 and a second adapter for an id (the
    // error names both record types).
    void registerAdapter(std::shared_ptr<const BoxAdapter> adapter);

    bool isRegistered(int typeId) const;
    const BoxAdapter* forTypeId(int typeId) const;
    const BoxAdapter* forRecord(const BoxRecord& record) const;
    // Type ids in registration order.
    QList<int> typeIds() const;

private:
    std::array<std::shared_ptr<const BoxAdapter>, kMaxTypeId + 1> m_byId;
    std::map<std::type_index, const BoxAdapter*> m_byType;
    QList<int> m_order;
};
