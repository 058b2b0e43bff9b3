#include <gtk/gtk.h>

#include "platform/gdi/SysColor.h"
#include "platform/window/CWinApp.h"
#include "platform/window/ThemeColors.h"

// The program ends when its application's InitInstance returns; the result does not matter.
int main(int argc, char** argv)
{
    // The desktop matches windows to the desktop entry, and so to its icon, by this name.
    g_set_prgname(ORVANTO_APP_ID);
    gtk_init(&argc, &argv);
    SetSysColorSource(ThemeSysColor);
    if (CWinApp* app = AfxGetApp())
        app->InitInstance();
    return 0;
}
