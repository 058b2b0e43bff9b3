#include "platform/window/RecentFiles.h"

#include <gtk/gtk.h>

void AddRecentFile(const std::string& fileName)
{
    if (fileName.empty() || !gdk_display_get_default())
        return;
    GFile* file = g_file_new_for_path(fileName.c_str());
    char* uri = g_file_get_uri(file);
    gtk_recent_manager_add_item(gtk_recent_manager_get_default(), uri);
    g_free(uri);
    g_object_unref(file);
}
