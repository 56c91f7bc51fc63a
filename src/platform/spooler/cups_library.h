#pragma once

#include <cups/cups.h>

#include <QString>

// Every CUPS client function the spooler code calls, in one list: the table
// of pointers and its resolution are both made from it.
#define POS_CUPS_FUNCTIONS(X)                                                                                          \
    X(cupsCancelJob2)                                                                                                  \
    X(cupsCreateJob)                                                                                                   \
    X(cupsDoRequest)                                                                                                   \
    X(cupsEncryption)                                                                                                  \
    X(cupsFinishDocument)                                                                                              \
    X(cupsFreeDests)                                                                                                   \
    X(cupsGetDests2)                                                                                                   \
    X(cupsGetOption)                                                                                                   \
    X(cupsLastError)                                                                                                   \
    X(cupsLastErrorString)                                                                                             \
    X(cupsServer)                                                                                                      \
    X(cupsStartDocument)                                                                                               \
    X(cupsUser)                                                                                                        \
    X(cupsWriteRequestData)                                                                                            \
    X(httpAssembleURIf)                                                                                                \
    X(httpClose)                                                                                                       \
    X(httpConnect2)                                                                                                    \
    X(httpSetTimeout)                                                                                                  \
    X(ippAddString)                                                                                                    \
    X(ippAddStrings)                                                                                                   \
    X(ippDelete)                                                                                                       \
    X(ippFindAttribute)                                                                                                \
    X(ippGetBoolean)                                                                                                   \
    X(ippGetInteger)                                                                                                   \
    X(ippNewRequest)                                                                                                   \
    X(ippPort)

#define POS_CUPS_POINTER(name) decltype(&::name) name = nullptr;
// Pointers to those functions in the loaded library.
struct CupsFunctions {
    POS_CUPS_FUNCTIONS(POS_CUPS_POINTER)
};
#undef POS_CUPS_POINTER

// The CUPS client library, loaded when printing through the spooler is first
// asked for rather than when the terminal starts: linking it would load a dozen
// libraries (gnutls, avahi, ...) before every start for a path many terminals
// never take.
class CupsLibrary {
public:
    // The file the system's CUPS client library is installed as.
    static constexpr const char* kFileName = "libcups.so.2";

    // The process's one copy, loaded on the first call (from any thread). It
    // stays loaded until the process ends: a print may still be running on a
    // worker thread while static objects are destroyed.
    static const CupsLibrary& system();

    // Loads `fileName` and resolves every function, or keeps why not.
    explicit CupsLibrary(const char* fileName);
    ~CupsLibrary();
    CupsLibrary(const CupsLibrary&) = delete;
    CupsLibrary& operator=(const CupsLibrary&) = delete;

    // Whether every function was found; only then may `api()` be called.
    bool loaded() const { return m_error.isEmpty(); }
    // Why the spooler cannot be used, for the operator; empty when loaded.
    const QString& error() const { return m_error; }
    const CupsFunctions& api() const { return m_functions; }

private:
    void* m_handle = nullptr;
    CupsFunctions m_functions;
    QString m_error;
};
