#include <gtk/gtk.h>

#include "platform/base/CommandLineArguments.h"
#include "platform/gdi/SysColor.h"
#include "platform/window/CWinApp.h"
#include "platform/window/ThemeColors.h"

// The application reads the arguments before GTK starts, so that answering --help needs no
// display and a usage error opens no window; GTK then sees the program's name alone.
int main(int argc, char** argv)
{
    SetCommandLineArguments(argc, argv);
    CWinApp* app = AfxGetApp();
    if (app && !app->InitApplication())
        return app->ExitInstance();
    // The desktop matches windows to the desktop entry, and so to its icon, by this name.
    g_set_prgname(ORVANTO_APP_ID);
    int toolkitArgc = argc > 0 ? 1 : 0;
    gtk_init(&toolkitArgc, &argv);
    SetSysColorSource(ThemeSysColor);
    if (!app)
        return 0;
    app->InitInstance();
    return app->ExitInstance();
}
