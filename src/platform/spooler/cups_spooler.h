#pragma once

#include "platform/spooler/spooler.h"

class CupsLibrary;

// The CUPS spooler, reached where the CUPS client library points
// (CUPS_SERVER, client.conf, or the local daemon). Every call opens its own
// connection, so calls from several threads do not meet.
class CupsSpooler final : public Spooler {
public:
    // Through the system's CUPS library, loaded by the first call.
    CupsSpooler() = default;
    // Through `library`, which must outlive the spooler.
    explicit CupsSpooler(const CupsLibrary& library) : m_library(&library) {}

    SpoolerOutcome checkQueue(const QString& queue) override;
    SpoolerOutcome printRaw(const QString& queue, const QByteArray& bytes, const QString& title) override;

    // A queue name CUPS could hold: 1 to 127 printable characters without
    // spaces, "/", "\\", "#" or "?". Anything else is refused before it is
    // put into a request.
    static bool isValidQueueName(const QString& queue);

private:
    const CupsLibrary& library() const;

    const CupsLibrary* m_library = nullptr;
};
