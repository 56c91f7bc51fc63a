#pragma once

#include "model/enums/screen_enums.h"

#include <QString>
#include <QVariant>

#include <optional>

// What has been keyed in on a numeric pad. Price: digits only, the amount in
// cents. Weight: digits and at most one point, up to three decimals.
class NumpadEntry {
public:
    // A price pad starts empty; a weight pad from the weight given.
    static NumpadEntry opened(NumpadType type, std::optional<double> weight = std::nullopt);

    NumpadType type() const { return m_type; }
    const QString& text() const { return m_text; }
    // What the display shows.
    QString display() const;

    // One key of the keypad (a digit, or "." on the weight pad); a key the
    // entry cannot take leaves it unchanged. A price past the largest one is
    // kept as typed, and refused (refusal) until it is erased below it.
    NumpadEntry typed(const QString& key) const;
    NumpadEntry erased() const;

    // Whether a key label is one this pad's keyboard takes.
    bool acceptsLabel(const QString& label) const;

    // The pad's answer: the amount (a decimal) on the price pad, the typed
    // text on the weight pad. Nothing while the entry is empty.
    std::optional<QVariant> answer() const;
    // The field's message when the answer would be refused, else empty.
    QString refusal() const;
    // Whether the pad may give its answer: something keyed in, nothing
    // refused.
    bool acceptable() const { return !m_text.isEmpty() && refusal().isEmpty(); }

    bool operator==(const NumpadEntry&) const = default;

private:
    NumpadEntry(NumpadType type, QString text) : m_type(type), m_text(std::move(text)) {}

    qint64 cents() const;

    NumpadType m_type = NumpadType::price;
    QString m_text;
};
