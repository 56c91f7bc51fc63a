/*
 * Asks a CUPS queue for its state and sends it raw jobs, calling CUPS through the function table
 * of a loaded library. checkQueue and printRaw both run through talkTo, which checks the queue
 * name, then the library, then the connection, and hands the table and the connection to the
 * lambda that does the actual exchange. The first step that fails decides the outcome and the
 * later ones are skipped. No connection or job is kept between calls.
 */
#include "platform/spooler/cups_spooler.h"

#include "platform/spooler/cups_connection.h"

#include <memory>

namespace {

// printer-state: idle 3, processing 4, stopped 5.
constexpr int kPrinterStopped = 5;

// The deleter carries the function pointer because ippDelete comes from the loaded table.
// unique_ptr does not call it for a null answer.
struct IppDelete {
    decltype(&::ippDelete) free;
    void operator()(ipp_t* ipp) const { free(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// CUPS keeps one last error per thread, so read this before another CUPS call replaces it.
QString lastError(const CupsFunctions& cups)
{
    return QString::fromUtf8(cups.cupsLastErrorString());
}

SpoolerOutcome unreachable()
{
    return SpoolerOutcome::failure(QStringLiteral("No se pudo conectar con la cola de impresión"));
}

SpoolerOutcome invalidName(const QString& queue)
{
    return SpoolerOutcome::failure(QStringLiteral("\"%1\" no es un nombre de impresora válido").arg(queue));
}

// The queue's state: it exists, is not stopped and accepts jobs.
SpoolerOutcome askQueueState(const CupsFunctions& cups, http_t* http, const QString& queue)
{
    const QByteArray name = queue.toUtf8();
    char uri[HTTP_MAX_URI];
    // The assembling call percent-encodes the name: "Büro" ends as /printers/B%C3%BCro.
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", name.constData());
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    // The count 2 must match the number of entries in `wanted`.
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest takes the request and frees it.
    Ipp answer(cups.cupsDoRequest(http, request, "/"), IppDelete{cups.ippDelete});
    // Read at once, while it still belongs to this request.
    const ipp_status_t status = cups.cupsLastError();
    // Tested before the general case below, which would also match it and give a vaguer text.
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return SpoolerOutcome::failure(
            QStringLiteral("La impresora \"%1\" no existe en la cola de impresión").arg(queue));
    // Statuses up to OK_CONFLICTING are IPP's successes, so an answer with ignored attributes
    // still counts.
    if (!answer || status > IPP_STATUS_OK_CONFLICTING)
        return SpoolerOutcome::failure(
            QStringLiteral("La cola de impresión no respondió: %1").arg(lastError(cups)));

    // Each attribute is judged only when present: a queue that leaves one out is not refused for
    // it.
    ipp_attribute_t* state = cups.ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    if (state && cups.ippGetInteger(state, 0) == kPrinterStopped)
        return SpoolerOutcome::failure(
            QStringLiteral("La impresora \"%1\" está detenida en la cola de impresión").arg(queue));
    ipp_attribute_t* accepting = cups.ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !cups.ippGetBoolean(accepting, 0))
        return SpoolerOutcome::failure(
            QStringLiteral("La impresora \"%1\" no acepta trabajos en la cola de impresión").arg(queue));
    return SpoolerOutcome::success();
}

// Sends the bytes as one raw job.
SpoolerOutcome sendRawJob(const CupsFunctions& cups, http_t* http, const QString& queue, const QByteArray& bytes,
                          const QString& title)
{
    const QByteArray name = queue.toUtf8();
    const QByteArray documentName = title.toUtf8();
    // Job id 0 means that nothing was created, so this failure has no job to cancel.
    const int job = cups.cupsCreateJob(http, name.constData(), documentName.constData(), 0, nullptr);
    if (job == 0)
        return SpoolerOutcome::failure(
            QStringLiteral("La cola de impresión no aceptó el trabajo: %1").arg(lastError(cups)));

    // The final 1 marks this as the job's last document. CONTINUE is the spooler's go-ahead to
    // send data.
    bool sent
        = cups.cupsStartDocument(http, name.constData(), job, documentName.constData(), CUPS_FORMAT_RAW, 1)
          == HTTP_STATUS_CONTINUE;
    // Empty bytes skip the write but still finish the document, so the spooler's answer decides.
    if (sent && !bytes.isEmpty())
        sent = cups.cupsWriteRequestData(http, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    // Finishing reads the spooler's answer to the whole document.
    const ipp_status_t finished = cups.cupsFinishDocument(http, name.constData());
    // Both are needed: a clean finish does not make up for a write that failed.
    if (sent && finished <= IPP_STATUS_OK_CONFLICTING)
        return SpoolerOutcome::success();

    // Copied before the cancel below, which sets a last error of its own.
    const QString why = lastError(cups);
    // A job left half-sent must not print later.
    cups.cupsCancelJob2(http, name.constData(), job, 0);
    return SpoolerOutcome::failure(QStringLiteral("La cola de impresión no aceptó el trabajo: %1").arg(why));
}

// Checks the queue's name, loads the library and connects before `talk`
// speaks to the spooler; a failure on the way is the outcome.
template <typename Talk>
SpoolerOutcome talkTo(const CupsLibrary& library, const QString& queue, Talk talk)
{
    // Refused here, a bad name costs no connection and reaches no request.
    if (!CupsSpooler::isValidQueueName(queue))
        return invalidName(queue);
    if (!library.loaded())
        return SpoolerOutcome::failure(library.error());
    const CupsFunctions& cups = library.api();
    CupsHttp http = connectToCups(cups);
    if (!http)
        return unreachable();
    // `http` lives until `talk` returns, so `talk` must not keep the raw pointer.
    return talk(cups, http.get());
}

} // namespace

const CupsLibrary& CupsSpooler::library() const
{
    return m_library ? *m_library : CupsLibrary::system();
}

bool CupsSpooler::isValidQueueName(const QString& queue)
{
    // The limit counts UTF-8 bytes: 64 times "ñ" is 128 bytes and is refused, although it is 64
    // characters.
    if (queue.isEmpty() || queue.toUtf8().size() > 127)
        return false;
    // The loop sees UTF-16 units. A character stored as a surrogate pair is refused, since its
    // halves do not count as printable.
    for (const QChar c : queue) {
        if (!c.isPrint() || c.isSpace() || c == u'/' || c == u'\\' || c == u'#' || c == u'?')
            return false;
    }
    return true;
}

SpoolerOutcome CupsSpooler::checkQueue(const QString& queue)
{
    // Capturing by reference works because talkTo runs the lambda before it returns.
    return talkTo(library(), queue,
                  [&](const CupsFunctions& cups, http_t* http) { return askQueueState(cups, http, queue); });
}

SpoolerOutcome CupsSpooler::printRaw(const QString& queue, const QByteArray& bytes, const QString& title)
{
    return talkTo(library(), queue, [&](const CupsFunctions& cups, http_t* http) {
        return sendRawJob(cups, http, queue, bytes, title);
    });
}
