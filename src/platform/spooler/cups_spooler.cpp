#include "platform/spooler/cups_spooler.h"

#include "platform/spooler/cups_connection.h"

#include <memory>

namespace {

// printer-state: idle 3, processing 4, stopped 5.
constexpr int kPrinterStopped = 5;

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

SpoolerOutcome unreachable()
{
    return SpoolerOutcome::failure(QStringLiteral("No se pudo conectar con la cola de impresión"));
}

SpoolerOutcome invalidName(const QString& queue)
{
    return SpoolerOutcome::failure(QStringLiteral("\"%1\" no es un nombre de impresora válido").arg(queue));
}

} // namespace

bool CupsSpooler::isValidQueueName(const QString& queue)
{
    if (queue.isEmpty() || queue.toUtf8().size() > 127)
        return false;
    for (const QChar c : queue) {
        if (!c.isPrint() || c.isSpace() || c == u'/' || c == u'\\' || c == u'#' || c == u'?')
            return false;
    }
    return true;
}

SpoolerOutcome CupsSpooler::checkQueue(const QString& queue)
{
    if (!isValidQueueName(queue))
        return invalidName(queue);
    CupsHttp http = connectToCups();
    if (!http)
        return unreachable();

    const QByteArray name = queue.toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest takes the request and frees it.
    Ipp answer(cupsDoRequest(http.get(), request, "/"));
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return SpoolerOutcome::failure(
            QStringLiteral("La impresora \"%1\" no existe en la cola de impresión").arg(queue));
    if (!answer || status > IPP_STATUS_OK_CONFLICTING)
        return SpoolerOutcome::failure(QStringLiteral("La cola de impresión no respondió: %1").arg(lastError()));

    ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    if (state && ippGetInteger(state, 0) == kPrinterStopped)
        return SpoolerOutcome::failure(
            QStringLiteral("La impresora \"%1\" está detenida en la cola de impresión").arg(queue));
    ipp_attribute_t* accepting = ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !ippGetBoolean(accepting, 0))
        return SpoolerOutcome::failure(
            QStringLiteral("La impresora \"%1\" no acepta trabajos en la cola de impresión").arg(queue));
    return SpoolerOutcome::success();
}

SpoolerOutcome CupsSpooler::printRaw(const QString& queue, const QByteArray& bytes, const QString& title)
{
    if (!isValidQueueName(queue))
        return invalidName(queue);
    CupsHttp http = connectToCups();
    if (!http)
        return unreachable();

    const QByteArray name = queue.toUtf8();
    const QByteArray documentName = title.toUtf8();
    const int job = cupsCreateJob(http.get(), name.constData(), documentName.constData(), 0, nullptr);
    if (job == 0)
        return SpoolerOutcome::failure(QStringLiteral("La cola de impresión no aceptó el trabajo: %1").arg(lastError()));

    bool sent = cupsStartDocument(http.get(), name.constData(), job, documentName.constData(), CUPS_FORMAT_RAW, 1)
                == HTTP_STATUS_CONTINUE;
    if (sent && !bytes.isEmpty())
        sent = cupsWriteRequestData(http.get(), bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    // Finishing reads the spooler's answer to the whole document.
    const ipp_status_t finished = cupsFinishDocument(http.get(), name.constData());
    if (sent && finished <= IPP_STATUS_OK_CONFLICTING)
        return SpoolerOutcome::success();

    const QString why = lastError();
    // A job left half-sent must not print later.
    cupsCancelJob2(http.get(), name.constData(), job, 0);
    return SpoolerOutcome::failure(QStringLiteral("La cola de impresión no aceptó el trabajo: %1").arg(why));
}
