#include "platform/base/ReplacingFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsUnder(const std::string& path, const char* folder)
{
    return path.compare(0, std::strlen(folder), folder) == 0;
}

// The file a symbolic link leads to is the one replaced, not the link.
std::string Resolved(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

// What a new file gets: the target's own mode when it exists, else what the umask leaves of
// 0666, as fopen would have made it.
mode_t ModeFor(const std::string& target)
{
    struct stat status {};
    if (stat(target.c_str(), &status) == 0)
        return status.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacingFile::~ReplacingFile()
{
    Discard();
}

bool ReplacingFile::Open(const std::string& path, std::string& reason)
{
    Discard();
    target_ = Resolved(path);
    struct stat status {};
    const bool exists = stat(target_.c_str(), &status) == 0;
    if (IsUnder(path, "/dev/") || IsUnder(path, "/proc/") || IsUnder(target_, "/dev/") ||
        IsUnder(target_, "/proc/") || (exists && !S_ISREG(status.st_mode))) {
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_)
            reason = std::strerror(errno);
        return file_ != nullptr;
    }
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = (slash == std::string::npos ? std::string() : folder) + "." + name + ".XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    temporary_ = pattern;
    if (fchmod(fd, ModeFor(target_)) != 0 || !(file_ = fdopen(fd, "wb"))) {
        reason = std::strerror(errno);
        if (!file_)
            close(fd);
        Discard();
        return false;
    }
    return true;
}

bool ReplacingFile::Commit(std::string& reason)
{
    if (!file_) {
        reason = std::strerror(EBADF);
        return false;
    }
    errno = 0;
    int error = std::fflush(file_) != 0 ? (errno ? errno : EIO) : 0;
    // A disk that fills up may say so only when the bytes are made to reach it.
    if (!error && !temporary_.empty() && fsync(fileno(file_)) != 0 && errno != EINVAL)
        error = errno;
    errno = 0;
    if (std::fclose(file_) != 0 && !error)
        error = errno ? errno : EIO;
    file_ = nullptr;
    if (!error && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error) {
        reason = std::strerror(error);
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::Discard()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    temporary_.clear();
}
