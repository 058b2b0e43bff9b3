#include "platform/base/Mbs.h"

#include <cstring>

namespace {

int Fold(unsigned char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch;
}

}  // namespace

int _mbsicmp(const unsigned char* a, const unsigned char* b)
{
    for (;; ++a, ++b) {
        const int diff = Fold(*a) - Fold(*b);
        if (diff != 0 || *a == 0)
            return diff;
    }
}

const unsigned char* _mbsstr(const unsigned char* text, const unsigned char* sub)
{
    return reinterpret_cast<const unsigned char*>(
        std::strstr(reinterpret_cast<const char*>(text), reinterpret_cast<const char*>(sub)));
}
