#include "core/forms/ip_address_input.h"

#include "core/forms/text_rules.h"

#include <QRegularExpression>

std::optional<IPAddressInputError> IpAddressInput::validate() const
{
    // Exactly four octets of 0-255 from the first to the last character:
    // an unanchored pattern let "256.1.1.1", "a1.2.3.4" and "1.2.3.4." pass.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\A(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\z)"));
    if (TextRules::isBlank(value()))
        return IPAddressInputError::empty;
    if (!pattern.match(value()).hasMatch())
        return IPAddressInputError::format;
    return std::nullopt;
}

QString IpAddressInput::message(IPAddressInputError error)
{
    switch (error) {
    case IPAddressInputError::empty: return TextRules::kRequired;
    case IPAddressInputError::format: return QStringLiteral("Ingrese una dirección válida");
    }
    return {};
}
