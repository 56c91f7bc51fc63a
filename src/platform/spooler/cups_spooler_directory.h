#pragma once

#include "platform/spooler/spooler_directory.h"

class CupsLibrary;

// The CUPS destinations of the scheduler the CUPS client library points at
// (CUPS_SERVER, client.conf, or the local daemon). Only that scheduler is
// asked: printers merely announced on the network are not listed.
class CupsSpoolerDirectory final : public SpoolerDirectory {
public:
    // Through the system's CUPS library, loaded by the first call.
    CupsSpoolerDirectory() = default;
    // Through `library`, which must outlive the directory.
    explicit CupsSpoolerDirectory(const CupsLibrary& library) : m_library(&library) {}

    QList<SpoolerDestination> destinations() override;

private:
    const CupsLibrary* m_library = nullptr;
};
