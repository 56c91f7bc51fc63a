#pragma once

#include "platform/spooler/cups_library.h"

#include <memory>

struct CupsHttpClose {
    decltype(&::httpClose) close;
    void operator()(http_t* http) const { close(http); }
};
using CupsHttp = std::unique_ptr<http_t, CupsHttpClose>;

// A connection to the local spooler that gives up instead of hanging: it
// must answer the connection and each request within a few seconds. Empty
// when the spooler cannot be reached.
CupsHttp connectToCups(const CupsFunctions& cups);
