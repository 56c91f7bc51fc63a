#pragma once

#include <sys/resource.h>

// While alive, no file of this process can grow beyond `bytes`: a write
// past the limit fails (EFBIG) after writing what fits, like a full disk
// tearing an append. SIGXFSZ is ignored meanwhile so the failure reaches
// the writer instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};
