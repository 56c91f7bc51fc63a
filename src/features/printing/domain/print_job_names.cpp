/*
 * Builds the operator's label for a print job. printJobName visits the variant and overload
 * resolution picks the nameOf for the kind it holds, so a new kind needs its own overload here.
 * The helpers supply the shared pieces: a ticket name with a fallback, and a folio.
 */
#include "features/printing/domain/print_job_names.h"

#include "core/money/cents.h"
#include "features/printing/layouts/print_formats.h"

#include <algorithm>

namespace {

const QString kSeparator = QStringLiteral(" · ");

QString ticketName(const QString& name, qint64 ticketId)
{
    // A name of only spaces counts as missing, so id 7 gives "Ticket 7"; other names are returned
    // untrimmed.
    return name.trimmed().isEmpty() ? QStringLiteral("Ticket %1").arg(ticketId) : name;
}

QString folio(std::optional<qint64> tpvId, qint64 number)
{
    // Without a tpv id the label starts with "#0-".
    return QStringLiteral("#%1-%2").arg(tpvId.value_or(0)).arg(PrintFormats::folio(number));
}

QString nameOf(const KitchenOrderPrintData& job)
{
    // all_of is true for an empty list, so the emptiness check keeps a job without lines a
    // "Comanda"; so does a single line not cancelled.
    const bool cancellation = !job.orderItems.isEmpty()
        && std::all_of(job.orderItems.begin(), job.orderItems.end(), [](const OrderItem& line) { return line.isCanceled; });
    return (cancellation ? QStringLiteral("Cancelación") : QStringLiteral("Comanda")) + kSeparator
        + ticketName(job.ticketName, job.ticketId);
}

QString nameOf(const TicketPrintData& job)
{
    const QString name = ticketName(job.billInfo.name.value_or(QString()), job.ticketId);
    switch (job.ticketType) {
    case TicketType::sale:
    case TicketType::receipt:
        return QStringLiteral("Recibo ") + folio(job.tpvId, job.folio);
    case TicketType::bill:
        return QStringLiteral("Cuenta") + kSeparator + name;
    case TicketType::subBill:
        return QStringLiteral("Cuenta parcial") + kSeparator + name;
    }
    return name;
}

QString nameOf(const ShiftReportPrintData& job)
{
    // A shift without a folio shows its id instead.
    const QString number = QStringLiteral(" #%1").arg(job.shift.folio.value_or(job.shift.id));
    return (job.printType == PrintDataType::closeShift ? QStringLiteral("Cierre de turno")
                                                       : QStringLiteral("Corte de caja"))
        + number;
}

QString nameOf(const CashFlowPrintData& job)
{
    const QString kind = job.cashFlow.type == CashFlowType::outflow ? QStringLiteral("Salida de efectivo")
                                                                   : QStringLiteral("Entrada de efectivo");
    return kind + kSeparator + PrintFormats::amount(money::toCents(job.cashFlow.amount));
}

} // namespace

QString printJobName(const PrintData& job)
{
    return std::visit([](const auto& data) { return nameOf(data); }, job);
}
