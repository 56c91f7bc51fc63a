/*
 * Turns each configuration request into one HTTP call through the ApiClient and decodes the answer
 * into entities. Each method calls ensureSuccess before it reads any data, so a refusal is not
 * decoded as if it were content. Reading all groups is the exception to one call per method, as it
 * goes through fetchPrintingGroup for each id.
 */
#include "features/settings/data/configuration_remote_data_source.h"

#include "core/api/api_client.h"
#include "core/result/exceptions.h"

#include <QJsonArray>

QCoro::Task<QList<PrintingGroup>> ConfigurationRemoteDataSourceImpl::fetchPrintingGroups()
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/printing-groups"));
    response.ensureSuccess();
    QList<qint64> ids;
    // Only the ids are kept from the list; the content comes from the detail requests. Three
    // groups therefore cost four requests, and one failing throws away the whole result.
    for (const QJsonValue& element : response.dataArray())
        ids.append(PrintingGroup::fromJson(element.toObject()).id);
    QList<PrintingGroup> detailed;
    for (qint64 id : ids)
        detailed.append(co_await fetchPrintingGroup(id));
    co_return detailed;
}

QCoro::Task<PrintingGroup> ConfigurationRemoteDataSourceImpl::fetchPrintingGroup(qint64 id)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/printing-groups/%1").arg(id));
    response.ensureSuccess();
    co_return PrintingGroup::fromJson(response.dataObject());
}

QCoro::Task<Printer> ConfigurationRemoteDataSourceImpl::createPrinter(PrinterDraft draft)
{
    // The number in this path is the terminal's id, whereas get, put and delete on the same path
    // take the printer's id.
    const ApiResponse response =
        co_await m_api->post(QStringLiteral("/tpv/printers/%1").arg(draft.tpvId), draft.body());
    response.ensureSuccess();
    co_return Printer::fromJson(response.dataObject());
}

QCoro::Task<Printer> ConfigurationRemoteDataSourceImpl::updatePrinter(qint64 id, PrinterDraft draft)
{
    const ApiResponse response = co_await m_api->put(QStringLiteral("/tpv/printers/%1").arg(id), draft.body());
    response.ensureSuccess();
    co_return draft.printer(id);
}

QCoro::Task<void> ConfigurationRemoteDataSourceImpl::deletePrinter(qint64 id)
{
    const ApiResponse response = co_await m_api->del(QStringLiteral("/tpv/printers/%1").arg(id));
    response.ensureSuccess();
}

QCoro::Task<QList<qint64>> ConfigurationRemoteDataSourceImpl::fetchPrinterIds(qint64 tpvId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tpv/%1").arg(tpvId));
    response.ensureSuccess();
    const QJsonValue listed = response.dataObject().value(QStringLiteral("printers"));
    // A missing key gives an undefined value, which is not an array either. Throwing matters
    // because callers would take an empty list to mean that the terminal has no printers: a
    // refresh would then store none, and a delete check would find the printer gone.
    if (!listed.isArray())
        throw DecodeException(QStringLiteral("Falta la lista \"printers\" del terminal"));
    QList<qint64> ids;
    for (const QJsonValue& element : listed.toArray()) {
        const QJsonValue id = element.toObject().value(QStringLiteral("id"));
        // True for any JSON number, but not for a number written as a string: "12" is refused.
        if (!id.isDouble())
            throw DecodeException(QStringLiteral("Falta el \"id\" en \"printers\" del terminal"));
        ids.append(qint64(id.toDouble()));
    }
    co_return ids;
}

QCoro::Task<Printer> ConfigurationRemoteDataSourceImpl::fetchPrinter(qint64 id)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/tpv/printers/%1").arg(id));
    response.ensureSuccess();
    co_return Printer::fromJson(response.dataObject());
}
