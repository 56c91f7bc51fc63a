/*
 * Appends JSON straight to one byte array, with a single flag deciding about commas. Each value
 * and key first calls separate(), then sets the flag for whatever follows: on after a finished
 * value, off after an opening bracket or a key. No nesting is tracked, so callers must balance the
 * begin and end calls and put a key before each value in an object.
 */
#include "features/kitchen/domain/ordered_json_writer.h"

#include <charconv>
#include <cmath>

OrderedJsonWriter& OrderedJsonWriter::beginObject()
{
    separate();
    m_out += '{';
    m_needsComma = false;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::endObject()
{
    m_out += '}';
    // A closed object counts as a finished value of the level around it, so a second one gives
    // "},{". That is why one flag serves all depths.
    m_needsComma = true;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::beginArray()
{
    separate();
    m_out += '[';
    m_needsComma = false;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::endArray()
{
    m_out += ']';
    m_needsComma = true;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::key(const QString& name)
{
    // The comma between two members goes before the key: after "id":1 the next key gives ,"name":
    // and its value follows directly.
    separate();
    appendString(name);
    m_out += ':';
    // The value follows the colon without a comma.
    m_needsComma = false;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::string(const QString& value)
{
    separate();
    appendString(value);
    m_needsComma = true;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::integer(qint64 value)
{
    separate();
    m_out += QByteArray::number(value);
    m_needsComma = true;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::decimal(double value)
{
    separate();
    m_out += decimalText(value);
    m_needsComma = true;
    return *this;
}

OrderedJsonWriter& OrderedJsonWriter::boolean(bool value)
{
    separate();
    m_out += value ? "true" : "false";
    m_needsComma = true;
    return *this;
}

QByteArray OrderedJsonWriter::decimalText(double value)
{
    // JSON has no NaN or infinity; no price read from JSON can be one.
    if (!std::isfinite(value))
        value = 0;
    // Fixed notation can be long: the largest doubles have 309 digits and the smallest need over
    // 320 places, all of which fit.
    char buffer[400];
    // Fixed notation, the fewest digits that read back to the same value.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QByteArray text(buffer, error == std::errc() ? int(end - buffer) : 0);
    // Whole numbers come out of to_chars without a point, so the fraction is added here.
    if (!text.contains('.'))
        text += ".0";
    return text;
}

void OrderedJsonWriter::separate()
{
    if (m_needsComma)
        m_out += ',';
}

void OrderedJsonWriter::appendString(const QString& value)
{
    m_out += '"';
    // Plain characters go out in runs, so surrogate pairs stay together.
    qsizetype runStart = 0;
    // Writes the pending characters from runStart up to, but not including, upTo. For a"b the
    // quote flushes a, the escape follows, runStart moves to 2 and the last flush writes b.
    const auto flush = [&](qsizetype upTo) {
        if (upTo > runStart)
            m_out += QStringView(value).mid(runStart, upTo - runStart).toUtf8();
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value.at(i).unicode();
        QByteArray escaped;
        switch (u) {
        case u'"': escaped = "\\\""; break;
        case u'\\': escaped = "\\\\"; break;
        case u'\b': escaped = "\\b"; break;
        case u'\f': escaped = "\\f"; break;
        case u'\n': escaped = "\\n"; break;
        case u'\r': escaped = "\\r"; break;
        case u'\t': escaped = "\\t"; break;
        default:
            if (u < 0x20)
                escaped = QByteArrayLiteral("\\u00") + QByteArray::number(int(u), 16).rightJustified(2, '0');
            break;
        }
        if (escaped.isEmpty())
            continue;
        flush(i);
        m_out += escaped;
        runStart = i + 1;
    }
    // Writes the tail after the last escape, or the whole string if nothing was escaped.
    flush(value.size());
    m_out += '"';
}
