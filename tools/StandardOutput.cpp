#include "tools/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

void StandardOutput::Write(const std::string& text)
{
    if (error_)
        return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        error_ = errno ? errno : EIO;
}

bool StandardOutput::Flush(std::string& reason)
{
    errno = 0;
    if (!error_ && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        error_ = errno ? errno : EIO;
    if (error_)
        reason = std::strerror(error_);
    return error_ == 0;
}
