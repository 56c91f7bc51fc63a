#include "platform/spooler/cups_spooler_directory.h"

#include <cups/cups.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kConnectMilliseconds = 5000;
constexpr double kRequestSeconds = 15.0;

int giveUpOnTimeout(http_t*, void*)
{
    return 0;
}

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};

} // namespace

QList<SpoolerDestination> CupsSpoolerDirectory::destinations()
{
    std::unique_ptr<http_t, HttpClose> http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                                         cupsEncryption(), 1, kConnectMilliseconds, nullptr));
    if (!http)
        throw std::runtime_error("No se pudo conectar con la cola de impresión");
    httpSetTimeout(http.get(), kRequestSeconds, giveUpOnTimeout, nullptr);

    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    // No queue at all is an answer too; an error leaves its status behind.
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_CONFLICTING && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        throw std::runtime_error(cupsLastErrorString());

    QList<SpoolerDestination> found;
    for (int i = 0; i < count; ++i) {
        // An instance is an option set over a queue already listed.
        if (dests[i].instance)
            continue;
        const char* info = cupsGetOption("printer-info", dests[i].num_options, dests[i].options);
        found.append({QString::fromUtf8(dests[i].name), info ? QString::fromUtf8(info) : QString()});
    }
    cupsFreeDests(count, dests);
    return found;
}
