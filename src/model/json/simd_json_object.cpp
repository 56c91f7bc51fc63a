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
quint32 SimdJsonObject::tagOf(Key key)
{
    // Keys are short names: their length, ends and middle tell them apart.
    const qsizetype size = key.size();
    if (size == 0)
        return 0;
    return quint32(quint8(size)) | quint32(quint8(keyUnit(key[0]))) << 8
        | quint32(quint8(keyUnit(key[size / 2]))) << 16 | quint32(quint8(keyUnit(key[size - 1]))) << 24;
}

void SimdJsonObject::listFields() const
{
    m_listed = true;
    for (const simdjson::dom::key_value_pair field : *m_object) {
        if (m_fields.size() == kMaxListed) {
            m_tooLarge = true;
            m_fields.clear();
            return;
        }
        m_fields.append(Field{tagOf(field.key), field.key, field.value});
    }
}

template <class Key>
SimdJsonValue SimdJsonObject::find(Key key) const
{
    if (!m_listed)
        listFields();
    if (m_tooLarge) {
        SimdJsonValue found;
        for (const simdjson::dom::key_value_pair field : *m_object) {
            if (sameKey(field.key, key))
                found = SimdJsonValue(field.value);
        }
        return found;
    }
    const quint32 tag = tagOf(key);
    for (qsizetype i = m_fields.size() - 1; i >= 0; --i) {
        const Field& field = m_fields[i];
        if (field.tag == tag && sameKey(field.key, key))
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
