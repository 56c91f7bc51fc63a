#include "core/forms/ip_address_input.h"

#include "core/forms/text_rules.h"
#include "core/net/ipv4_address.h"

std::optional<IPAddressInputError> IpAddressInput::validate() const
{
    // Exactly four decimal parts of 0-255, none with a leading zero: the
    // system reads "010" as octal, so "192.168.001.010" would reach another
    // device than the one typed.
    if (TextRules::isBlank(value()))
        return IPAddressInputError::empty;
    if (!Ipv4Address::isWellFormed(value()))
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
