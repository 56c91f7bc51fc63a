/*
 * Declares the states that forms, data loading, sign-in, payment, product adding and snack bars
 * can be in, with names registered for the generic helpers. They are scoped enumerations, so equal
 * names such as success do not convert or compare across types. Positions differ too: success is 4
 * in SendFormStatus, 2 in BlocDataStatus and 0 in CustomSnackBarType.
 */
#pragma once

#include "model/enums/enum_info.h"

/* validating (1) and validate (2) are distinct values; enumByName matches the whole name, so
   neither stands in for the other. */
enum class SendFormStatus { invalid, validating, validate, submitting, success, failure };

template <>
struct EnumInfo<SendFormStatus> {
    static constexpr std::string_view typeName = "SendFormStatus";
    static constexpr std::array<std::string_view, 6> names{"invalid", "validating", "validate", "submitting", "success", "failure"};
};

/* loadingNext comes after failure, so positions do not order the states by progress. */
enum class BlocDataStatus { initial, loading, success, failure, loadingNext };

template <>
struct EnumInfo<BlocDataStatus> {
    static constexpr std::string_view typeName = "BlocDataStatus";
    static constexpr std::array<std::string_view, 5> names{"initial", "loading", "success", "failure", "loadingNext"};
};

/* A value-initialised status is verifying, not unauthenticated. */
enum class AuthenticationStatus { verifying, authenticated, unauthenticated };

template <>
struct EnumInfo<AuthenticationStatus> {
    static constexpr std::string_view typeName = "AuthenticationStatus";
    static constexpr std::array<std::string_view, 3> names{"verifying", "authenticated", "unauthenticated"};
};

enum class CompletePaymentStatus { initial, loading, success, failure, printFailure, saleClosed };

template <>
struct EnumInfo<CompletePaymentStatus> {
    static constexpr std::string_view typeName = "CompletePaymentStatus";
    static constexpr std::array<std::string_view, 6> names{"initial", "loading", "success", "failure", "printFailure", "saleClosed"};
};

enum class AddProductStatus { initial, adding, added };

template <>
struct EnumInfo<AddProductStatus> {
    static constexpr std::string_view typeName = "AddProductStatus";
    static constexpr std::array<std::string_view, 3> names{"initial", "adding", "added"};
};

enum class CustomSnackBarType { success, failure, info };

template <>
struct EnumInfo<CustomSnackBarType> {
    static constexpr std::string_view typeName = "CustomSnackBarType";
    static constexpr std::array<std::string_view, 3> names{"success", "failure", "info"};
};
