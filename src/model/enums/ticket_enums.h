/*
 * Declares ticket states, printable document kinds and follow-ups to a save, registered so that
 * the generic enum helpers can turn them into names and back.
 */
#pragma once

#include "model/enums/enum_info.h"

enum class TicketStatus { OPEN, CLOSED, INPROGRESS };

template <>
struct EnumInfo<TicketStatus> {
    static constexpr std::string_view typeName = "TicketStatus";
    // These names are upper case and enumByName minds case: "OPEN" gives a value, "open" gives
    // none.
    static constexpr std::array<std::string_view, 3> names{"OPEN", "CLOSED", "INPROGRESS"};
};

// The kind of a ticket document to print.
enum class TicketType { sale, receipt, bill, subBill };

template <>
struct EnumInfo<TicketType> {
    static constexpr std::string_view typeName = "TicketType";
    static constexpr std::array<std::string_view, 4> names{"sale", "receipt", "bill", "subBill"};
};

// What follows a ticket save.
enum class TicketUpdatedAfter { reprintBill, reprintOrder, saveChanges };

template <>
struct EnumInfo<TicketUpdatedAfter> {
    static constexpr std::string_view typeName = "TicketUpdatedAfter";
    static constexpr std::array<std::string_view, 3> names{"reprintBill", "reprintOrder", "saveChanges"};
};
