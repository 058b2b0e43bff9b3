#include <gtk/gtk.h>

#include "platform/CWinApp.h"

// The program ends when its application's InitInstance returns; the result does not matter.
int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    if (CWinApp* app = AfxGetApp())
        app->InitInstance();
    return 0;
}
