#pragma once

#include "features/printing/layouts/print_data/cash_flow_print_data.h"
#include "features/printing/layouts/print_data/kitchen_order_print_data.h"
#include "features/printing/layouts/print_data/shift_report_print_data.h"
#include "features/printing/layouts/print_data/ticket_print_data.h"

#include <variant>

// One document for one printer. Two jobs are equal when they are of the same
// kind with equal fields.
using PrintData = std::variant<KitchenOrderPrintData, TicketPrintData, ShiftReportPrintData, CashFlowPrintData>;
