/*
 * Checks what the operator enters for a line and returns either the value or an empty optional.
 * Answers from a pad are first turned into text, so typed and numeric entries pass through the
 * same parser and bounds. Weights and prices are compared as money::Micros integers, which keeps
 * binary rounding from deciding at a limit.
 */
#include "features/sales/domain/entry_limits.h"

#include "core/formats/decimal_text.h"
#include "core/formats/money_format.h"
#include "core/money/cents.h"

#include <QMetaType>

namespace entry_limits {

namespace {

// The pads answer a number (price) or a text (weight); both are read as
// text, so a number carries no more than its shortest decimal.
QString answerText(const QVariant& answer)
{
    // Other types, integers included, give an empty text.
    const int type = answer.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return shortestDecimalText(answer.toDouble());
    if (type == QMetaType::QString)
        return answer.toString();
    return {};
}

} // namespace

// The figures in these messages are written out by hand, so a change to a limit in the header must
// be made here as well.
QString weightMessage()
{
    return QStringLiteral("Peso no válido: debe ser mayor que 0 y de hasta 99.999");
}

QString priceMessage()
{
    return QStringLiteral("Precio no válido: debe ser de $0.01 a $999,999.99");
}

QString quantityMessage()
{
    return QStringLiteral("Cantidad no válida: debe ser de 1 a 999");
}

QString quantityLimitMessage()
{
    return QStringLiteral("Un producto no puede pasar de 999 unidades");
}

std::optional<double> weightFromText(QStringView text)
{
    const std::optional<double> value = parseDecimalText(text);
    // Compared to the gram, so that 99.9990000001 of binary noise is no refusal.
    if (!value || money::toMicros(*value) <= 0 || money::toMicros(*value) > money::toMicros(kLargestWeight))
        return std::nullopt;
    return value;
}

std::optional<double> priceFromText(QStringView text)
{
    const std::optional<double> value = parseDecimalText(text);
    if (!value || money::toMicros(*value) < money::toMicros(kSmallestPrice)
        || money::toMicros(*value) > money::toMicros(kLargestPrice))
        return std::nullopt;
    return value;
}

std::optional<double> weightFromAnswer(const QVariant& answer)
{
    return weightFromText(answerText(answer));
}

std::optional<double> priceFromAnswer(const QVariant& answer)
{
    return priceFromText(answerText(answer));
}

std::optional<double> weightForAmount(double amount, double pricePerKilo)
{
    const money::Micros price = money::toMicros(pricePerKilo);
    const money::Micros wanted = money::toMicros(amount);
    // Also guards the division below against a zero price.
    if (price <= 0 || wanted <= 0)
        return std::nullopt;
    // Grams, rounded half up: amount (micros) x 1000 / price (micros).
    const qint64 grams = (wanted * 1000 + price / 2) / price;
    const double weight = double(grams) / 1000.0;
    // A tiny amount can round to nothing: 0.01 at 100 per kilo is 0.1 gram, which becomes 0 and is
    // refused.
    if (grams <= 0 || money::toMicros(weight) > money::toMicros(kLargestWeight))
        return std::nullopt;
    return weight;
}

std::optional<int> quantityFromText(QStringView text)
{
    // Three characters at most keep toInt in range. The length counts leading zeros, so "007" is
    // read as 7 but "0007" is refused.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    for (QChar c : text) {
        // Admits ASCII digits only, so signs, spaces and separators are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int value = text.toInt();
    if (!isQuantity(value))
        return std::nullopt;
    return value;
}

// Takes a qint64, so a sum of quantities can be tested before it is narrowed to int.
bool isQuantity(qint64 quantity)
{
    return quantity >= kSmallestQuantity && quantity <= kLargestQuantity;
}

} // namespace entry_limits
