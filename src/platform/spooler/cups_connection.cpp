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

CupsHttp connectToCups()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kConnectMilliseconds, nullptr);
    if (http)
        httpSetTimeout(http, kRequestSeconds, giveUpOnTimeout, nullptr);
    return CupsHttp(http);
}
