#include "model/box/list_in_parts.h"

#include "model/box/box_reader.h"
#include "model/box/frame_checksum.h"
#include "model/box/parallel_parts.h"
#include "model/box/shared_reads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace BoxFrames {

namespace {

constexpr std::size_t kElementsPerPart = 128;
constexpr std::size_t kUnknown = std::numeric_limits<std::size_t>::max();
// The checksum runs this far ahead of skimming, which then finds the bytes
// in the cache instead of waiting for each element's first bytes.
constexpr qsizetype kChecksumLead = 64 * 1024;

// Where each element of a list ends, published as skimming finds it so that
// building need not wait for the whole list to be skimmed.
class ElementBounds {
public:
    ElementBounds(quint32 count, qsizetype first) : m_ends(new qsizetype[std::size_t(count) + 1]), m_count(count)
    {
        m_ends[0] = first;
    }

    // Skims the elements in order. The element skimming fails on is built
    // too (up to the end of the bytes), for its exact error.
    void skim(BoxReader& reader, qsizetype size, FrameChecksum* checksum)
    {
        std::size_t bounded = 0;
        try {
            const BoxReader::Nested nested(reader);
            while (bounded < m_count) {
                if (checksum)
                    checksum->ahead(reader.ahead().data(), kChecksumLead);
                reader.skimValue();
                m_ends[++bounded] = reader.position();
                if (bounded % kElementsPerPart == 0)
                    publish(bounded);
            }
        } catch (...) {
            m_error = std::current_exception();
            m_ends[++bounded] = size;
        }
        m_total.store(bounded, std::memory_order_release);
        publish(bounded);
    }

    // Waits until the elements before `end` are bounded, or skimming has
    // stopped short of them; gives the end that can be built.
    std::size_t waitFor(std::size_t end) const
    {
        for (;;) {
            const std::size_t known = m_known.load(std::memory_order_acquire);
            if (known >= end)
                return end;
            const std::size_t total = m_total.load(std::memory_order_acquire);
            if (total != kUnknown)
                return std::min(end, total);
            m_known.wait(known, std::memory_order_acquire);
        }
    }

    qsizetype begin(std::size_t element) const { return m_ends[element]; }
    qsizetype end(std::size_t element) const { return m_ends[element + 1]; }
    // Once skimming has ended.
    std::exception_ptr error() const { return m_error; }

private:
    void publish(std::size_t bounded)
    {
        m_known.store(bounded, std::memory_order_release);
        m_known.notify_all();
    }

    // Left uninitialised: a hostile count must cost no more than skimming
    // gets through.
    std::unique_ptr<qsizetype[]> m_ends;
    const std::size_t m_count;
    std::atomic<std::size_t> m_known{0};
    std::atomic<std::size_t> m_total{kUnknown};
    std::exception_ptr m_error;
};

} // namespace

BoxValue buildListInParts(BoxReader& reader, quint32 count, const char* data, qsizetype size,
    const BoxAdapters& adapters, std::size_t threads, FrameChecksum* checksum)
{
    ElementBounds bounds(count, reader.position());
    // Part 0 skims; part p builds elements (p - 1) * kElementsPerPart on,
    // into a list of its own: only what is bounded is ever allocated.
    const std::size_t parts = (std::size_t(count) + kElementsPerPart - 1) / kElementsPerPart + 1;
    std::vector<BoxValue::List> built(parts);
    std::vector<std::exception_ptr> errors(parts);
    // Parts start in order, so the skim has started before any part waits.
    runPartsWith<SharedReads>(parts, threads, [&](std::size_t part, SharedReads& shared) {
        if (part == 0) {
            bounds.skim(reader, size, checksum);
            return;
        }
        const std::size_t first = (part - 1) * kElementsPerPart;
        const std::size_t end = bounds.waitFor(std::min<std::size_t>(count, first + kElementsPerPart));
        if (first >= end)
            return;
        BoxValue::List& out = built[part];
        out.reserve(qsizetype(end - first));
        try {
            for (std::size_t i = first; i < end; ++i)
                out.append(BoxReader(data + bounds.begin(i), bounds.end(i) - bounds.begin(i), adapters, 1, &shared)
                               .readValue());
        } catch (...) {
            errors[part] = std::current_exception();
        }
    });
    for (const std::exception_ptr& error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
    if (bounds.error())
        std::rethrow_exception(bounds.error());
    BoxValue::List elements;
    elements.reserve(count);
    for (BoxValue::List& part : built)
        elements.append(std::move(part));
    return BoxValue::list(std::move(elements));
}

} // namespace BoxFrames
