#include "model/json/simd_json_object.h"

#include <cstring>

std::size_t SimdJsonObject::slotOf(std::string_view key)
{
    // Keys are short names: their length, ends and middle tell them apart.
    std::size_t h = key.size() * 0x9E3779B1u;
    if (!key.empty()) {
        h ^= quint8(key.front()) * 0x85EBCA77u;
        h ^= quint8(key.back()) * 0xC2B2AE3Du;
        h ^= quint8(key[key.size() / 2]) * 0x27D4EB2Fu;
    }
    return (h ^ (h >> 15)) & (kSlots - 1);
}

void SimdJsonObject::buildIndex() const
{
    m_indexed = true;
    m_slots.fill(kEmpty);
    for (const simdjson::dom::key_value_pair field : *m_object) {
        std::size_t slot = slotOf(field.key);
        bool replaced = false;
        while (m_slots[slot] != kEmpty) {
            Field& existing = m_fields[m_slots[slot]];
            if (existing.key == field.key) {
                existing.value = field.value; // the last one counts
                replaced = true;
                break;
            }
            slot = (slot + 1) & (kSlots - 1);
        }
        if (replaced)
            continue;
        if (m_fields.size() >= qsizetype(kMaxIndexed)) {
            m_tooLarge = true;
            m_fields.clear();
            return;
        }
        m_slots[slot] = quint8(m_fields.size());
        m_fields.append(Field{field.key, field.value});
    }
}

const SimdJsonObject::Field* SimdJsonObject::find(std::string_view key) const
{
    for (std::size_t slot = slotOf(key); m_slots[slot] != kEmpty; slot = (slot + 1) & (kSlots - 1)) {
        const Field& field = m_fields[m_slots[slot]];
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

SimdJsonValue SimdJsonObject::value(const QString& key) const
{
    if (!m_object)
        return {};
    // The keys of the readers are ASCII: no conversion, no allocation.
    QVarLengthArray<char, 64> utf8;
    for (const QChar c : key) {
        if (c.unicode() >= 0x80) {
            const QByteArray converted = key.toUtf8();
            utf8.clear();
            utf8.append(converted.constData(), converted.size());
            break;
        }
        utf8.append(char(c.unicode()));
    }
    const std::string_view wanted(utf8.data(), std::size_t(utf8.size()));
    if (!m_indexed)
        buildIndex();
    if (!m_tooLarge) {
        const Field* field = find(wanted);
        return field ? SimdJsonValue(field->value) : SimdJsonValue();
    }
    SimdJsonValue found;
    for (const simdjson::dom::key_value_pair field : *m_object) {
        if (field.key == wanted)
            found = SimdJsonValue(field.value);
    }
    return found;
}
