#include "gtk/OpenLinkTarget.h"

#include <gio/gio.h>

/* The target as a URI, as the program's view reads targets; NULL when it is none. */
static gchar* target_uri(const gchar* target)
{
    gchar* scheme = g_uri_parse_scheme(target);
    if (scheme) {
        g_free(scheme);
        return g_strdup(target);
    }
    if (g_ascii_strncasecmp(target, "www.", 4) == 0 && target[4] != '\0')
        return g_strconcat("http://", target, NULL);
    if (g_file_test(target, G_FILE_TEST_EXISTS)) {
        GFile* file = g_file_new_for_path(target);
        gchar* uri = g_file_get_uri(file);
        g_object_unref(file);
        return uri;
    }
    return NULL;
}

gboolean open_link_target(const gchar* target, GError** error)
{
    gchar* uri = target_uri(target);
    if (!uri) {
        g_set_error(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "neither an address nor an existing file");
        return FALSE;
    }
    const gboolean opened = g_app_info_launch_default_for_uri(uri, NULL, error);
    g_free(uri);
    return opened;
}
