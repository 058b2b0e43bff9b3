// pango-markup MARKUP_FILE: writes to standard output the document as pango-peer reads it: the
// base style's font on the first line, then the pieces as Pango markup.

#include <cstdio>
#include <string>

#include "bench/PangoMarkup.h"
#include "platform/base/ReadWholeFile.h"
#include "platform/device/FontEngine.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pango-markup MARKUP_FILE\n");
        return 2;
    }
    CString markup;
    std::string reason;
    if (!ReadWholeFile(argv[1], markup, reason)) {
        std::fprintf(stderr, "pango-markup: cannot read %s: %s\n", argv[1], reason.c_str());
        return 1;
    }
    FontEngine fonts;
    const std::string out = PangoBaseFont(fonts) + "\n" + PangoMarkupFor(markup, fonts);
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
