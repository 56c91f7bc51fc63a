/*
 * Keeps each record adapter in an array by type id and a pointer to it in a map by C++ record
 * type. Registration fills both, and the map's bare pointers stay valid because the array shares
 * ownership and no entry is replaced or removed.
 */
#include "model/box/box_adapters.h"

#include "model/box/box_error.h"

#include <stdexcept>

void BoxAdapter::readInto(BoxReader&, void*) const
{
    throw std::logic_error("this record type is only read whole");
}

BoxAdapters& BoxAdapters::shared()
{
    static BoxAdapters adapters;
    return adapters;
}

void BoxAdapters::registerAdapter(std::shared_ptr<const BoxAdapter> adapter)
{
    const int id = adapter->typeId();
    if (id < 0 || id > kMaxTypeId)
        throw BoxError(QStringLiteral("TypeId needs to be a value between 0 and %1 (inclusive).").arg(kMaxTypeId));
    // Skipped, either record type would be kept or read as the other.
    if (m_byId[id])
        throw BoxError(QStringLiteral("Type id %1 is used by both %2 and %3.")
                           .arg(id)
                           .arg(m_byId[id]->typeName(), adapter->typeName()));
    // A record type registered under two ids keeps its first adapter here, so forRecord gives that
    // one while forTypeId finds both. This runs before the move below empties `adapter`.
    if (m_byType.count(adapter->recordType()) == 0)
        m_byType.emplace(adapter->recordType(), adapter.get());
    m_order.append(id);
    m_byId[id] = std::move(adapter);
}

bool BoxAdapters::isRegistered(int typeId) const
{
    return typeId >= 0 && typeId <= kMaxTypeId && m_byId[typeId] != nullptr;
}

const BoxAdapter* BoxAdapters::forTypeId(int typeId) const
{
    return isRegistered(typeId) ? m_byId[typeId].get() : nullptr;
}

const BoxAdapter* BoxAdapters::forRecord(const BoxRecord& record) const
{
    auto it = m_byType.find(record.type());
    return it == m_byType.end() ? nullptr : it->second;
}

QList<int> BoxAdapters::typeIds() const { return m_order; }
