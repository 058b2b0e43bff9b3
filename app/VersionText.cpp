#include "app/VersionText.h"

#include "platform/resources/Resources.h"

CString VersionText()
{
    const char* name = FindVersionString("InternalName");
    const char* version = FindVersionString("FileVersion");
    CString text = name ? name : "Orvanto2";
    text += ' ';
    // The resource writes "1, 0, 0, 1".
    for (const char* at = version ? version : ""; *at; ++at) {
        if (*at == ',')
            text += '.';
        else if (*at != ' ')
            text += *at;
    }
    return text;
}
