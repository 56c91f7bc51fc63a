/*
 * Declares sets of choices for roles, numpad, settings view, printing, PIN screen, contacts and
 * customer queries, each registered by name through EnumInfo. Generic helpers go from value to
 * name by position, so an enumerator and its name must sit at the same index. Adding a value means
 * extending both lists together and raising the array size.
 */
#pragma once

#include "model/enums/enum_info.h"

// The nine permissions of a role, in the order of the role's flags.
enum class RolePermission { acceptPayments, manageOpenTickets, deleteOpenTicketItems, openDrawerWithoutSale, viewAllReceipts, reprintReceipts, viewCashClosing, splitMergeTicketsItems, modifySettings };

template <>
struct EnumInfo<RolePermission> {
    static constexpr std::string_view typeName = "RolePermission";
    // acceptPayments is position 0 and modifySettings 8; inserting a permission in between would
    // shift the later ones against flags kept in this order. An enumerator without a
    // ninth-or-lower slot would make enumName throw std::out_of_range through at().
    static constexpr std::array<std::string_view, 9> names{"acceptPayments", "manageOpenTickets", "deleteOpenTicketItems", "openDrawerWithoutSale", "viewAllReceipts", "reprintReceipts", "viewCashClosing", "splitMergeTicketsItems", "modifySettings"};
};

enum class NumpadType { price, weight };

template <>
struct EnumInfo<NumpadType> {
    static constexpr std::string_view typeName = "NumpadType";
    static constexpr std::array<std::string_view, 2> names{"price", "weight"};
};

// none comes first, so a value-initialised SettingView is none.
enum class SettingView { none, printers, kitchenDevices };

template <>
struct EnumInfo<SettingView> {
    static constexpr std::string_view typeName = "SettingView";
    static constexpr std::array<std::string_view, 3> names{"none", "printers", "kitchenDevices"};
};

enum class PrintDataType { order, payment, currentShift, closeShift, cashflow };

template <>
struct EnumInfo<PrintDataType> {
    static constexpr std::string_view typeName = "PrintDataType";
    static constexpr std::array<std::string_view, 5> names{"order", "payment", "currentShift", "closeShift", "cashflow"};
};

enum class PinCodeScreenType { initialAccess, resumedAccess, permission };

template <>
struct EnumInfo<PinCodeScreenType> {
    static constexpr std::string_view typeName = "PinCodeScreenType";
    static constexpr std::array<std::string_view, 3> names{"initialAccess", "resumedAccess", "permission"};
};

enum class ContactType { email, facebook, website, twitter, instagram, whatsapp, phone };

template <>
struct EnumInfo<ContactType> {
    static constexpr std::string_view typeName = "ContactType";
    static constexpr std::array<std::string_view, 7> names{"email", "facebook", "website", "twitter", "instagram", "whatsapp", "phone"};
};

// "email" is position 3 here but 0 in ContactType, so a position has meaning only within its own
// type.
enum class CustomerQueryType { name, code, phone, email };

template <>
struct EnumInfo<CustomerQueryType> {
    static constexpr std::string_view typeName = "CustomerQueryType";
    static constexpr std::array<std::string_view, 4> names{"name", "code", "phone", "email"};
};
