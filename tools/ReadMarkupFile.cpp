#include "tools/ReadMarkupFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

bool ReadMarkupFile(const std::string& path, CString& markup, std::string& reason)
{
    const bool fromStdin = path == "-";
    std::FILE* file = fromStdin ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    std::vector<char> bytes;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    if (!fromStdin)
        std::fclose(file);
    if (failed) {
        reason = std::strerror(error);
        return false;
    }
    markup = CString(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}
