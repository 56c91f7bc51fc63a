#include "platform/spooler/cups_spooler_directory.h"

#include "platform/spooler/cups_connection.h"

#include <stdexcept>

QList<SpoolerDestination> CupsSpoolerDirectory::destinations()
{
    const CupsLibrary& library = m_library ? *m_library : CupsLibrary::system();
    if (!library.loaded())
        throw std::runtime_error(library.error().toStdString());
    const CupsFunctions& cups = library.api();

    const CupsHttp http = connectToCups(cups);
    if (!http)
        throw std::runtime_error("No se pudo conectar con la cola de impresión");

    cups_dest_t* dests = nullptr;
    const int count = cups.cupsGetDests2(http.get(), &dests);
    // No queue at all is an answer too; an error leaves its status behind.
    if (count == 0 && cups.cupsLastError() > IPP_STATUS_OK_CONFLICTING
        && cups.cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        throw std::runtime_error(cups.cupsLastErrorString());

    QList<SpoolerDestination> found;
    for (int i = 0; i < count; ++i) {
        // An instance is an option set over a queue already listed.
        if (dests[i].instance)
            continue;
        const char* info = cups.cupsGetOption("printer-info", dests[i].num_options, dests[i].options);
        found.append({QString::fromUtf8(dests[i].name), info ? QString::fromUtf8(info) : QString()});
    }
    cups.cupsFreeDests(count, dests);
    return found;
}
