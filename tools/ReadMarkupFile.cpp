#include "tools/ReadMarkupFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The engine counts bytes in int.
constexpr size_t kMaxMarkupBytes = INT_MAX;

const char* const kTooLarge = "larger than the 2147483647 bytes (2 GiB) markup may have";

}  // namespace

bool ReadMarkupFile(const std::string& path, CString& markup, std::string& reason)
{
    const bool fromStdin = path == "-";
    std::FILE* file = fromStdin ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    // A file known to be too large is refused before reading it; a stream when it grows too large.
    struct stat status;
    bool tooLarge = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) &&
                    static_cast<unsigned long long>(status.st_size) > kMaxMarkupBytes;
    std::vector<char> bytes;
    char chunk[65536];
    size_t got;
    while (!tooLarge && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        tooLarge = bytes.size() + got > kMaxMarkupBytes;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    if (!fromStdin)
        std::fclose(file);
    if (tooLarge) {
        reason = kTooLarge;
        return false;
    }
    if (failed) {
        reason = std::strerror(error);
        return false;
    }
    markup = CString(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}
