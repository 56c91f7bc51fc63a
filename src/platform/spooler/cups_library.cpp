/*
 * Loads the CUPS client library at run time and fills a table with its functions. The constructor
 * opens the file, looks up each listed name and stores its address in the matching pointer,
 * stopping at the first failure. loaded() looks only at m_error, so every failing path has to set
 * it.
 */
#include "platform/spooler/cups_library.h"

#include <QDebug>

#include <dlfcn.h>

namespace {

// A function's name and how to store what the loader found for it.
struct CupsSymbol {
    const char* name;
    void (*store)(CupsFunctions&, void*);
};

QString dynamicLoaderError()
{
    // Reading the message also clears it, so it can be asked for once per failure.
    const char* why = dlerror();
    return why ? QString::fromLocal8Bit(why) : QString();
}

} // namespace

const CupsLibrary& CupsLibrary::system()
{
    static const CupsLibrary* const library = new CupsLibrary(kFileName);
    return *library;
}

CupsLibrary::CupsLibrary(const char* fileName)
{
    const QString file = QString::fromLocal8Bit(fileName);
    m_handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        qWarning().noquote() << QStringLiteral("No se pudo cargar %1: %2").arg(file, dynamicLoaderError());
        m_error = QStringLiteral("No se pudo cargar la biblioteca de impresión del sistema (%1)").arg(file);
        return;
    }

// Makes one entry per function: its name as text, and a lambda that casts the found address to the
// type of the pointer with that name.
#define POS_CUPS_SYMBOL(name) \
    CupsSymbol{#name, [](CupsFunctions& to, void* found) { to.name = reinterpret_cast<decltype(to.name)>(found); }},
    const CupsSymbol symbols[] = {POS_CUPS_FUNCTIONS(POS_CUPS_SYMBOL)};
#undef POS_CUPS_SYMBOL
    for (const CupsSymbol& symbol : symbols) {
        void* found = dlsym(m_handle, symbol.name);
        if (!found) {
            qWarning().noquote() << QStringLiteral("No se encontró %1 en %2: %3")
                                        .arg(QString::fromLatin1(symbol.name), file, dynamicLoaderError());
            m_error = QStringLiteral("La biblioteca de impresión del sistema (%1) no ofrece la función %2")
                          .arg(file, QString::fromLatin1(symbol.name));
            // Drops the pointers stored so far, so a failed load leaves no half-filled table.
            m_functions = {};
            return;
        }
        symbol.store(m_functions, found);
    }
}

CupsLibrary::~CupsLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}
