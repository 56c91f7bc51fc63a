/*
 * Reads path parameters and integer-list arguments into typed values, answering nothing where the
 * text or type does not fit.
 */
#include "ui/router/route_request.h"

#include "core/formats/decimal_text.h"

std::optional<double> RouteRequest::decimalParam(const QString& name) const
{
    return parseDecimalText(params.value(name));
}

std::optional<qint64> RouteRequest::integerParam(const QString& name, qint64 absent) const
{
    const QString text = params.value(name);
    // A parameter that is missing and one that matched empty text look the same here, and both
    // give `absent`.
    if (text.isEmpty())
        return absent;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QList<qint64>> RouteRequest::integerList(const QVariant& value)
{
    if (const auto list = valueAs<QList<qint64>>(value))
        return list;
    if (const auto ints = valueAs<QList<int>>(value))
        return QList<qint64>(ints->begin(), ints->end());
    const auto variants = valueAs<QVariantList>(value);
    if (!variants)
        return std::nullopt;
    QList<qint64> out;
    for (const QVariant& item : *variants) {
        // Checked before converting, because toLongLong would also accept doubles and numeric
        // strings. One unsuitable item refuses the whole list, while an empty list is a valid,
        // empty result.
        const int type = item.metaType().id();
        if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt
            && type != QMetaType::ULongLong)
            return std::nullopt;
        out << item.toLongLong();
    }
    return out;
}
