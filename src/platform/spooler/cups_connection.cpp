#include "platform/spooler/cups_connection.h"

namespace {

// How long the spooler may take to answer the connection and each request.
constexpr int kConnectMilliseconds = 5000;
constexpr double kRequestSeconds = 15.0;

int giveUpOnTimeout(http_t*, void*)
{
    return 0;
}

} // namespace

CupsHttp connectToCups(const CupsFunctions& cups)
{
    http_t* http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1,
                                     kConnectMilliseconds, nullptr);
    if (http)
        cups.httpSetTimeout(http, kRequestSeconds, giveUpOnTimeout, nullptr);
    return CupsHttp(http, CupsHttpClose{cups.httpClose});
}
