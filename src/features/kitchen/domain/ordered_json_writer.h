#pragma once

#include <QByteArray>
#include <QString>

// Writes compact JSON with the keys in the order they are written (the
// kitchen screens read the message as the terminal lays it out). Strings
// escape only the quotation mark, the backslash and control characters;
// decimals are written in their shortest exact form, always with a fraction.
class OrderedJsonWriter {
public:
    OrderedJsonWriter& beginObject();
    OrderedJsonWriter& endObject();
    OrderedJsonWriter& beginArray();
    OrderedJsonWriter& endArray();
    // The key of the next value inside an object.
    OrderedJsonWriter& key(const QString& name);

    OrderedJsonWriter& string(const QString& value);
    OrderedJsonWriter& integer(qint64 value);
    OrderedJsonWriter& decimal(double value);
    OrderedJsonWriter& boolean(bool value);

    // The text written so far, as UTF-8.
    const QByteArray& text() const { return m_out; }

    // 12 -> "12.0", 0.1 -> "0.1".
    static QByteArray decimalText(double value);

private:
    void separate();
    void appendString(const QString& value);

    QByteArray m_out;
    // A value was written at the current level, so the next needs a comma.
    bool m_needsComma = false;
};
