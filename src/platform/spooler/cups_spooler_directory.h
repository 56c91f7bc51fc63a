#pragma once

#include "platform/spooler/spooler_directory.h"

// The CUPS destinations of the scheduler the CUPS client library points at
// (CUPS_SERVER, client.conf, or the local daemon). Only that scheduler is
// asked: printers merely announced on the network are not listed.
class CupsSpoolerDirectory final : public SpoolerDirectory {
public:
    QList<SpoolerDestination> destinations() override;
};
