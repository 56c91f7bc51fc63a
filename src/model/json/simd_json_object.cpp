#include "model/json/simd_json_object.h"

#include <QVarLengthArray>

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
    SimdJsonValue found;
    for (const simdjson::dom::key_value_pair field : *m_object) {
        if (field.key == wanted)
            found = SimdJsonValue(field.value);
    }
    return found;
}
