/*
 * Turns a print job into bytes by visiting the variant and calling the layout builder for the kind
 * it holds; it also exposes the printer stored in the job.
 */
#include "features/printing/domain/ticket_bytes.h"

#include "features/printing/layouts/cash_flow_slip_layout.h"
#include "features/printing/layouts/kitchen_order_layout.h"
#include "features/printing/layouts/receipt_layout.h"
#include "features/printing/layouts/shift_report_layout.h"

#include <type_traits>

QByteArray buildTicketBytes(const PrintData& job, const Restaurant& restaurant, const QDateTime& now)
{
    return std::visit(
        [&](const auto& data) -> QByteArray {
            using Job = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<Job, KitchenOrderPrintData>) {
                return buildKitchenOrderTicket(data, now);
            } else if constexpr (std::is_same_v<Job, TicketPrintData>) {
                // Only this kind uses the restaurant argument; a shift report carries its own.
                return buildReceiptTicket(data, restaurant, now);
            } else if constexpr (std::is_same_v<Job, ShiftReportPrintData>) {
                return buildShiftReportTicket(data.printType == PrintDataType::closeShift, data.printer,
                                              data.restaurant, data.shift, data.tpvName, data.deposits,
                                              data.outflows, now);
            } else {
                // The last branch takes whatever kind remains, so a new kind needs its own branch
                // before it.
                return buildCashFlowTicket(data.cashFlow, data.employeeName, data.printer, data.tpvName, now);
            }
        },
        job);
}

const Printer& printerOf(const PrintData& job)
{
    // The explicit return type keeps this a reference into job; a deduced one would copy the
    // printer and leave the result dangling. It is valid only while job lives unchanged.
    return std::visit([](const auto& data) -> const Printer& { return data.printer; }, job);
}
