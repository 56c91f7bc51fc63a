#include "model/json/simd_json_object.h"

namespace {

char16_t keyUnit(QChar c)
{
    return c.unicode();
}

char16_t keyUnit(char c)
{
    return quint8(c);
}

// A field's UTF-8 key and a wanted key, of UTF-8 bytes or of ASCII
// UTF-16 units: equal unit by unit.
template <class Key>
bool sameKey(std::string_view field, Key key)
{
    if (field.size() != std::size_t(key.size()))
        return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (keyUnit(field[i]) != keyUnit(key[qsizetype(i)]))
            return false;
    }
    return true;
}

} // namespace

template <class Key>
std::size_t SimdJsonObject::slotOf(Key key)
{
    // Keys are short names: their length, ends and middle tell them apart.
    const std::size_t size = std::size_t(key.size());
    std::size_t h = size * 0x9E3779B1u;
    if (size > 0) {
        h ^= quint8(keyUnit(key[0])) * 0x85EBCA77u;
        h ^= quint8(keyUnit(key[qsizetype(size - 1)])) * 0xC2B2AE3Du;
        h ^= quint8(keyUnit(key[qsizetype(size / 2)])) * 0x27D4EB2Fu;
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

template <class Key>
SimdJsonValue SimdJsonObject::find(Key key) const
{
    if (!m_indexed)
        buildIndex();
    if (m_tooLarge) {
        SimdJsonValue found;
        for (const simdjson::dom::key_value_pair field : *m_object) {
            if (sameKey(field.key, key))
                found = SimdJsonValue(field.value);
        }
        return found;
    }
    for (std::size_t slot = slotOf(key); m_slots[slot] != kEmpty; slot = (slot + 1) & (kSlots - 1)) {
        const Field& field = m_fields[m_slots[slot]];
        if (sameKey(field.key, key))
            return SimdJsonValue(field.value);
    }
    return {};
}

SimdJsonValue SimdJsonObject::value(const QString& key) const
{
    if (!m_object)
        return {};
    // The readers' keys are ASCII: compared as they are, unit by unit with
    // the bytes of the document. Any other key is compared in UTF-8.
    char16_t units = 0;
    for (const QChar c : key)
        units |= c.unicode();
    if (units < 0x80)
        return find(QStringView(key));
    const QByteArray utf8 = key.toUtf8();
    return find(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}
