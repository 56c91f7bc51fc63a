/*
 * Holds what was typed on a number pad as plain text and derives the shown text, the amount and
 * the refusal from it. Typing and erasing return a new entry, or an equal one when the key does
 * not count. Prices are typed as cents without a point, weights as a decimal with up to three
 * places. Too large a price is kept as typed and refused later, not cut short.
 */
#include "features/sales/presentation/numpad/numpad_entry.h"

#include "core/formats/money_format.h"
#include "core/forms/amount_text.h"
#include "features/sales/domain/entry_limits.h"

#include <QRegularExpression>

namespace {

using amount_text::kLargestCents;
const QString kLargestEntry = QStringLiteral("99999999");
constexpr qsizetype kWeightDecimals = 3;
// Keys past this many are not taken: the entry is refused long before.
constexpr qsizetype kLongestEntry = 20;

// The limit of 128 keeps out digits of other scripts, which QChar::isDigit accepts too.
bool isDigit(const QString& key)
{
    return key.size() == 1 && key.at(0).isDigit() && key.at(0).unicode() < 128;
}

} // namespace

NumpadEntry NumpadEntry::opened(NumpadType type, std::optional<double> weight)
{
    if (type == NumpadType::weight && weight)
        return NumpadEntry(type, shortestDecimalText(*weight));
    return NumpadEntry(type, QString());
}

qint64 NumpadEntry::cents() const
{
    // Leading zeros count for nothing; anything longer than the largest
    // amount is above it.
    QStringView digits(m_text);
    while (digits.startsWith(QLatin1Char('0')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return 0;
    // The text 0001250 gives 1250. Nine or more digits left give one cent over the largest amount
    // without being parsed, as 20 digits could overflow a qint64.
    if (digits.size() > kLargestEntry.size())
        return kLargestCents + 1;
    return digits.toLongLong();
}

QString NumpadEntry::display() const
{
    if (m_type == NumpadType::price && cents() > kLargestCents) {
        // Past the largest amount, still what was typed: $1,234,567.89.
        QString digits = m_text;
        // Three digits are kept so that at least one stands before the point.
        while (digits.size() > 3 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        QString units = digits.left(digits.size() - 2);
        // Commas go in from the right, so that earlier positions hold: 1234567 becomes 1234,567
        // and then 1,234,567.
        for (qsizetype at = units.size() - 3; at > 0; at -= 3)
            units.insert(at, QLatin1Char(','));
        return QStringLiteral("$") + units + QLatin1Char('.') + digits.right(2);
    }
    if (m_type == NumpadType::price)
        return formatMoneyCents(cents());
    return m_text.isEmpty() ? QStringLiteral("0") : m_text;
}

NumpadEntry NumpadEntry::typed(const QString& key) const
{
    if (m_text.size() >= kLongestEntry)
        return *this;
    if (m_type == NumpadType::price) {
        // A digit past the largest amount is kept, never clamped: the pad
        // shows what was typed, refused.
        if (!isDigit(key))
            return *this;
        return NumpadEntry(m_type, m_text + key);
    }
    const bool point = key == QStringLiteral(".");
    if (!point && !isDigit(key))
        return *this;
    const qsizetype at = m_text.indexOf(QLatin1Char('.'));
    // A second point is ignored and so is a fourth decimal: 1.234 takes no more keys.
    if (at >= 0 && (point || m_text.size() - at - 1 >= kWeightDecimals))
        return *this;
    return NumpadEntry(m_type, m_text + key);
}

NumpadEntry NumpadEntry::erased() const
{
    if (m_text.isEmpty())
        return *this;
    return NumpadEntry(m_type, m_text.chopped(1));
}

bool NumpadEntry::acceptsLabel(const QString& label) const
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression digitsAndPoint(QStringLiteral("^[0-9.]+$"));
    return (m_type == NumpadType::price ? digits : digitsAndPoint).match(label).hasMatch();
}

// A price answers as a double in units, so 1250 cents give 12.5; a weight answers as its text, and
// an empty entry as nothing.
std::optional<QVariant> NumpadEntry::answer() const
{
    if (m_text.isEmpty())
        return std::nullopt;
    if (m_type == NumpadType::price)
        return QVariant(double(cents()) / 100.0);
    return QVariant(m_text);
}

// An empty text means no objection, and that covers an entry with nothing typed as well.
QString NumpadEntry::refusal() const
{
    const std::optional<QVariant> value = answer();
    if (!value)
        return {};
    if (m_type == NumpadType::price)
        return entry_limits::priceFromAnswer(*value) ? QString() : entry_limits::priceMessage();
    return entry_limits::weightFromAnswer(*value) ? QString() : entry_limits::weightMessage();
}
