/*
 * Keeps a fixed table of texts per thread. SharedTexts objects count themselves in and out of it,
 * and text() uses the table only while that count is above zero; the last one out empties the
 * slots but keeps the array.
 */
#include "model/json/shared_texts.h"

#include <algorithm>
#include <cstring>

namespace {

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

SharedTexts::ThreadTable& SharedTexts::threadTable()
{
    thread_local ThreadTable table;
    return table;
}

SharedTexts::SharedTexts()
{
    ThreadTable& table = threadTable();
    if (!table.entries)
        table.entries = std::make_unique<Slot[]>(kSlots);
    ++table.users;
}

SharedTexts::~SharedTexts()
{
    ThreadTable& table = threadTable();
    if (--table.users > 0)
        return;
    for (std::size_t i = 0; i < kSlots; ++i) {
        table.entries[i].bytes.clear();
        table.entries[i].text = QString();
    }
}

std::size_t SharedTexts::slotOf(std::string_view utf8)
{
    // The first and the last eight bytes and the length: enough for the
    // short texts worth sharing.
    const std::size_t part = std::min<std::size_t>(utf8.size(), 8);
    // Zeroed first, since a short text fills only part of them: "red" sets three bytes.
    quint64 head = 0;
    quint64 tail = 0;
    std::memcpy(&head, utf8.data(), part);
    std::memcpy(&tail, utf8.data() + utf8.size() - part, part);
    const quint64 hash = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ utf8.size();
    return std::size_t(hash ^ (hash >> 29)) % kSlots;
}

QString SharedTexts::text(std::string_view utf8)
{
    ThreadTable& table = threadTable();
    if (table.users == 0)
        return fromUtf8(utf8);
    Slot& slot = table.entries[slotOf(utf8)];
    // Different texts can meet in one slot, so the bytes decide. An unused slot matches the empty
    // text, for which its empty QString is already right.
    if (slot.bytes != utf8) {
        slot.bytes.assign(utf8);
        slot.text = fromUtf8(utf8);
    }
    return slot.text;
}
