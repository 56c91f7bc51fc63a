#pragma once

#include <QtGlobal>

#include <algorithm>

#include <isa-l/crc.h>

// The CRC-32 of a frame's bytes, computed piece by piece as a reader goes
// through them, so that the bytes are fetched from memory once for both.
class FrameChecksum {
public:
    FrameChecksum(const char* begin, const char* end) : m_done(begin), m_end(end) {}

    // Takes in the bytes up to `to` (at most to the end) not taken in yet.
    void through(const char* to)
    {
        to = std::min(to, m_end);
        if (to <= m_done)
            return;
        m_crc = ::crc32_gzip_refl(m_crc, reinterpret_cast<const unsigned char*>(m_done), quint64(to - m_done));
        m_done = to;
    }
    // Keeps `lead` bytes taken in ahead of `at`, in steps of `lead`.
    void ahead(const char* at, qsizetype lead)
    {
        if (m_done - at < lead / 2)
            through(at + std::min(lead, qsizetype(m_end - at)));
    }
    // The CRC-32 of every byte.
    quint32 total()
    {
        through(m_end);
        return m_crc;
    }

private:
    const char* m_done;
    const char* const m_end;
    quint32 m_crc = 0;
};
