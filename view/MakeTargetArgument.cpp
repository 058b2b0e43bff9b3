#include "view/MakeTargetArgument.h"

namespace {

bool StartsPlainly(char first)
{
    return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
           (first >= '0' && first <= '9') || first == '/' || first == '.' || first == '\\';
}

}  // namespace

CString MakeTargetArgument(const char* target)
{
    // An empty target is no option; a program gets it as an empty argument.
    if (*target == '\0' || StartsPlainly(*target))
        return CString(target);
    return CString("./") + target;
}
