#include <cstring>

#include "platform/shell/Registry.h"
#include "view/COrvantoView.h"

LONG COrvantoView::GetRegistryDefault(HKEY root, const char* subKey, char* out)
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(root, subKey, 0, KEY_QUERY_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return status;
    char value[260];  // a value holds at most 259 characters
    LONG size = sizeof value;
    status = RegQueryValueA(key, nullptr, value, &size);
    if (status == ERROR_SUCCESS)
        std::strcpy(out, value);  // out may be subKey, which is no longer needed
    RegCloseKey(key);
    return status;
}
