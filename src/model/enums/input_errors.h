/*
 * Declares the reasons an input can be refused, one scoped enumeration per kind of input, and
 * registers their names through EnumInfo. Registration satisfies the NamedEnum concept, which lets
 * enumName, enumText and enumByName work on them. Several types share names such as "empty", so a
 * bare name identifies a value only together with its type; enumText keeps them apart as
 * "EmailError.empty" and "PasswordError.empty".
 */
#pragma once

#include "model/enums/enum_info.h"

enum class EmailError { empty, format };

template <>
struct EnumInfo<EmailError> {
    static constexpr std::string_view typeName = "EmailError";
    static constexpr std::array<std::string_view, 2> names{"empty", "format"};
};

enum class PasswordError { empty, length };

template <>
struct EnumInfo<PasswordError> {
    static constexpr std::string_view typeName = "PasswordError";
    static constexpr std::array<std::string_view, 2> names{"empty", "length"};
};

enum class IPAddressInputError { empty, format };

template <>
struct EnumInfo<IPAddressInputError> {
    static constexpr std::string_view typeName = "IPAddressInputError";
    static constexpr std::array<std::string_view, 2> names{"empty", "format"};
};

// "lenght" is the established spelling of this value.
enum class PhoneNumberError { empty, lenght, format };

template <>
struct EnumInfo<PhoneNumberError> {
    // The names below repeat the enumerators' spelling, so enumByName<PhoneNumberError>("length")
    // finds nothing, while "lenght" gives position 1.
    static constexpr std::string_view typeName = "PhoneNumberError";
    static constexpr std::array<std::string_view, 3> names{"empty", "lenght", "format"};
};

enum class PaymentMethodInputError { empty };

template <>
struct EnumInfo<PaymentMethodInputError> {
    static constexpr std::string_view typeName = "PaymentMethodInputError";
    static constexpr std::array<std::string_view, 1> names{"empty"};
};

// maxValue and decimals are told only for amounts of money.
enum class SimpleNumberInputError { empty, length, format, minValue, maxValue, decimals };

template <>
struct EnumInfo<SimpleNumberInputError> {
    static constexpr std::string_view typeName = "SimpleNumberInputError";
    // Positions follow this order: minValue is 3, so enumAt<SimpleNumberInputError>(3) gives it,
    // and 6 gives none.
    static constexpr std::array<std::string_view, 6> names{"empty", "length", "format", "minValue", "maxValue",
                                                           "decimals"};
};

enum class SimpleTextInputError { empty, length, format };

template <>
struct EnumInfo<SimpleTextInputError> {
    static constexpr std::string_view typeName = "SimpleTextInputError";
    static constexpr std::array<std::string_view, 3> names{"empty", "length", "format"};
};
