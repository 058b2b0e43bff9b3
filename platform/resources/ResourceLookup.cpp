#include <cstring>

#include "platform/resources/Resources.h"

namespace {

const ProgramResources kNoResources{};
// Constant-initialized, so it holds before any static object of the program is made.
const ProgramResources* programResources = &kNoResources;

}  // namespace

void SetProgramResources(const ProgramResources* resources)
{
    programResources = resources ? resources : &kNoResources;
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    for (int i = 0; i < programResources->dialogCount; ++i) {
        if (programResources->dialogs[i]->id == id)
            return programResources->dialogs[i];
    }
    return nullptr;
}

const StringResource* FindStringResource(UINT id)
{
    for (int i = 0; i < programResources->stringCount; ++i) {
        if (programResources->strings[i].id == id)
            return &programResources->strings[i];
    }
    return nullptr;
}

const IconGroupResource* FindIconGroup(UINT id)
{
    for (int i = 0; i < programResources->iconCount; ++i) {
        if (programResources->icons[i].id == id)
            return &programResources->icons[i];
    }
    return nullptr;
}

const char* FindVersionString(const char* key)
{
    const VersionResource* version = programResources->version;
    if (!version)
        return nullptr;
    for (int i = 0; i < version->stringCount; ++i) {
        if (std::strcmp(version->strings[i].key, key) == 0)
            return version->strings[i].value;
    }
    return nullptr;
}
