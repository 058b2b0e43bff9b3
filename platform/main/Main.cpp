#include <cstdio>
#include <string>

#include <gtk/gtk.h>

#include "platform/base/CodePageOption.h"
#include "platform/gdi/SysColor.h"
#include "platform/window/CWinApp.h"
#include "platform/window/ThemeColors.h"

// The program ends when its application's InitInstance returns; the result does not matter. A
// code page the command line cannot name ends it at once with status 2.
int main(int argc, char** argv)
{
    // The desktop matches windows to the desktop entry, and so to its icon, by this name.
    g_set_prgname(ORVANTO_APP_ID);
    gtk_init(&argc, &argv);
    std::string error;
    if (!ApplyCodePageOption(argc - 1, argv + 1, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 2;
    }
    SetSysColorSource(ThemeSysColor);
    if (CWinApp* app = AfxGetApp())
        app->InitInstance();
    return 0;
}
