#include "tools/ReadMarkupFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The engine counts bytes in int; the string holds one byte more than it reads.
const char* const kTooLarge = "2 GiB or more, more than markup may have";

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
// more to see its end; a pipe's in buffers that double.
bool ReadAll(int fd, CString& markup, std::string& reason)
{
    struct stat info {};
    const bool sized = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    if (sized && info.st_size >= INT_MAX) {
        reason = kTooLarge;
        return false;
    }
    long long capacity = sized ? info.st_size + 1 : 65536;
    CString bytes;
    char* buffer = bytes.GetBuffer(static_cast<int>(capacity));
    PrepareForWriting(buffer, static_cast<std::size_t>(capacity));
    long long length = 0;
    for (;;) {
        if (length == capacity) {
            if (capacity >= INT_MAX) {
                bytes.ReleaseBuffer(0);
                reason = kTooLarge;
                return false;
            }
            bytes.ReleaseBuffer(static_cast<int>(length));
            capacity = std::min<long long>(capacity * 2, INT_MAX);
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

}  // namespace

bool ReadMarkupFile(const std::string& path, CString& markup, std::string& reason)
{
    const bool fromStdin = path == "-";
    const int fd = fromStdin ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const bool read = ReadAll(fd, markup, reason);
    if (!fromStdin)
        close(fd);
    return read;
}
