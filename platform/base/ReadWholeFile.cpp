#include "platform/base/ReadWholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/MarkupLimit.h"

namespace {

// Memory that is written whole at once is made in huge pages where the system has them, a fault
// a 2 MiB rather than one a 4 KiB page.
void PrepareForWriting(char* buffer, std::size_t size)
{
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    const auto start = (reinterpret_cast<std::uintptr_t>(buffer) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// A file's bytes go straight into the string: one read of the size the file states, one byte
// more to see its end; a pipe's in buffers that double. Never more than one byte past the limit
// is read, so that an endless stream ends too.
bool ReadAll(int fd, const struct stat& info, CString& markup, std::string& reason)
{
    const bool sized = S_ISREG(info.st_mode) && info.st_size > 0;
    constexpr long long kMostRead = kMaxMarkupBytes + 1;
    long long capacity = sized ? std::min<long long>(info.st_size + 1, kMostRead) : 65536;
    CString bytes;
    char* buffer = bytes.GetBuffer(static_cast<int>(capacity));
    PrepareForWriting(buffer, static_cast<std::size_t>(capacity));
    long long length = 0;
    for (;;) {
        if (length == capacity) {
            if (ExceedsMarkupLimit(length)) {
                bytes.ReleaseBuffer(0);
                reason = kMarkupTooLarge;
                return false;
            }
            bytes.ReleaseBuffer(static_cast<int>(length));
            capacity = std::min(capacity * 2, kMostRead);
            buffer = bytes.GetBuffer(static_cast<int>(capacity));
        }
        const ssize_t got = read(fd, buffer + length, static_cast<size_t>(capacity - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = std::strerror(errno);
            bytes.ReleaseBuffer(0);
            return false;
        }
        if (got == 0)
            break;
        length += got;
    }
    bytes.ReleaseBuffer(static_cast<int>(length));
    markup = std::move(bytes);
    return true;
}

// Why what the descriptor holds is not read, or nullptr when it is.
const char* Refusal(const struct stat& info, bool named)
{
    if (named && S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    if (named && !S_ISREG(info.st_mode))
        return kNotRegularFile;
    if (S_ISREG(info.st_mode) && ExceedsMarkupLimit(info.st_size))
        return kMarkupTooLarge;
    return nullptr;
}

}  // namespace

bool ReadWholeFile(const std::string& path, CString& bytes, std::string& reason)
{
    const bool named = path != "-";
    // Without O_NONBLOCK opening a FIFO waits for a writer, for good if none comes.
    const int fd = named ? open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : STDIN_FILENO;
    if (fd < 0) {
        // A socket, or a device without its driver, cannot even be opened.
        const int error = errno;
        struct stat info {};
        reason = stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)
                     ? kNotRegularFile
                     : std::strerror(error);
        return false;
    }
    struct stat info {};
    bool read = false;
    if (fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
    } else if (const char* refused = Refusal(info, named)) {
        reason = refused;
    } else {
        read = ReadAll(fd, info, bytes, reason);
    }
    if (named)
        close(fd);
    return read;
}
