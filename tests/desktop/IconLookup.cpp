// icon-lookup ICON_DIR NAME SIZE...: looks NAME up in the hicolor theme, searching ICON_DIR before
// the system's icons, and prints for each size "SIZE FILE WIDTHxHEIGHT" of the image found, or
// "SIZE none"; exits 1 when any size finds nothing.

#include <cstdio>
#include <cstdlib>

#include <gtk/gtk.h>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon-lookup ICON_DIR NAME SIZE...\n");
        return 2;
    }
    GtkIconTheme* theme = gtk_icon_theme_new();
    const gchar* path[] = {argv[1], "/usr/share/icons"};
    gtk_icon_theme_set_search_path(theme, path, 2);
    gtk_icon_theme_set_custom_theme(theme, "hicolor");
    int result = 0;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        GtkIconInfo* info = gtk_icon_theme_lookup_icon(theme, argv[2], size, static_cast<GtkIconLookupFlags>(0));
        const gchar* file = info ? gtk_icon_info_get_filename(info) : nullptr;
        int width = 0;
        int height = 0;
        if (file && gdk_pixbuf_get_file_info(file, &width, &height)) {
            std::printf("%d %s %dx%d\n", size, file, width, height);
        } else {
            std::printf("%d none\n", size);
            result = 1;
        }
        if (info)
            g_object_unref(info);
    }
    g_object_unref(theme);
    return result;
}
