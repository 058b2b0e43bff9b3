#include "platform/base/CommandLineArguments.h"

#include <cstring>

namespace {

CStringArray& Arguments()
{
    static CStringArray arguments;
    return arguments;
}

}  // namespace

void SetCommandLineArguments(int argc, char** argv)
{
    CStringArray fresh;
    for (int i = 1; i < argc; ++i)
        fresh.Add(CString(argv[i], static_cast<int>(std::strlen(argv[i]))));
    Arguments() = fresh;
}

const CStringArray& GetCommandLineArguments()
{
    return Arguments();
}
