#include "app/MarkupFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "markup/HtmlEncoding.h"
#include "markup/MarkupEncoding.h"
#include "markup/ReadHtml.h"

namespace {

// Reads the descriptor to its end; false with errno set on failure.
bool ReadAll(int descriptor, std::string& bytes)
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (static_cast<long long>(bytes.size()) + got > kMaxMarkupBytes) {
            errno = EFBIG;
            return false;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

}  // namespace

CMarkupFile::CMarkupFile(const CString& fileName, EncodingChoice choice, std::optional<MarkupFormat> formatChoice)
    : name(fileName), encodingChoice(choice),
      format(formatChoice.value_or(FormatOfFileName(static_cast<const char*>(fileName))))
{
}

BOOL CMarkupFile::Read(CString& reason)
{
    const bool fromStdin = !CanChange();
    const int descriptor = fromStdin ? STDIN_FILENO : ::open(name, O_RDONLY | O_CLOEXEC);
    std::string bytes;
    bool read = descriptor >= 0;
    if (read) {
        struct stat status {};
        // A folder opens, and a regular file says its size before a long read.
        if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            read = false;
        } else if (S_ISREG(status.st_mode) && status.st_size > kMaxMarkupBytes) {
            errno = EFBIG;
            read = false;
        } else {
            read = ReadAll(descriptor, bytes);
        }
    }
    const int error = errno;
    if (descriptor >= 0 && !fromStdin)
        ::close(descriptor);
    if (!read) {
        reason = std::strerror(error);
        return FALSE;
    }
    markup = CString(bytes.data(), static_cast<int>(bytes.size()));
    int bomLength = 0;
    encoding = format == MarkupFormat::Html ? ChooseHtmlEncoding(encodingChoice, markup, &bomLength)
                                            : ChooseMarkupEncoding(encodingChoice, markup, &bomLength);
    if (bomLength > 0)
        markup = markup.Mid(bomLength);
    if (format == MarkupFormat::Html) {
        const CString found = HtmlTitle(markup, encoding);
        const std::string utf8 = ToUtf8(encoding, std::string(static_cast<const char*>(found), found.GetLength()));
        title = CString(utf8.data(), static_cast<int>(utf8.size()));
    }
    return TRUE;
}

BOOL CMarkupFile::CanChange() const
{
    return name != "-";
}

CString CMarkupFile::Caption() const
{
    if (!title.IsEmpty())
        return title + " - Orvanto";
    if (!CanChange())
        return "Standard input - Orvanto";
    const char* text = name;
    const char* end = text + std::strlen(text);
    // A trailing slash names the same file.
    while (end - text > 1 && end[-1] == '/')
        --end;
    const char* start = end;
    while (start > text && start[-1] != '/')
        --start;
    return CString(start, static_cast<int>(end - start)) + " - Orvanto";
}
