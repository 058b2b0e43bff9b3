#include "view/HyperlinkErrorMessage.h"

namespace {

struct ErrorText {
    UINT code;
    const char* text;
};

const ErrorText kErrorTexts[] = {
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    // Neither the shell nor a started program gives it: a command line that would not fit.
    {24, "The link target is too long\nfor the program's command line."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
};

CString ErrorTextFor(UINT code)
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == code)
            return CString(entry.text);
    }
    CString unknown;
    unknown.Format("Unknown Error (%d) occurred.", static_cast<int>(code));
    return unknown;
}

}  // namespace

CString HyperlinkErrorMessage(UINT code)
{
    CString message;
    message.Format("Unable to open hyperlink:\r\n%s", static_cast<LPCSTR>(ErrorTextFor(code)));
    return message;
}
