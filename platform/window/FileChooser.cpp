#include "platform/window/FileChooser.h"

#include "platform/window/WindowHandle.h"

namespace {

void AddFilter(GtkFileChooser* chooser, const char* name, std::initializer_list<const char*> patterns)
{
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name);
    for (const char* pattern : patterns)
        gtk_file_filter_add_pattern(filter, pattern);
    gtk_file_chooser_add_filter(chooser, filter);
}

}  // namespace

BOOL ChooseFileToOpen(HWND owner, CString& fileName)
{
    HWND top = owner ? TopLevelOf(owner) : nullptr;
    GtkWindow* parent = top && top->widget && GTK_IS_WINDOW(top->widget) ? GTK_WINDOW(top->widget) : nullptr;
    GtkFileChooserNative* dialog =
        gtk_file_chooser_native_new("Open Document", parent, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    AddFilter(chooser, "Markup and HTML documents",
              {"*.markup", "*.MARKUP", "*.htm", "*.HTM", "*.html", "*.HTML"});
    AddFilter(chooser, "All files", {"*"});
    if (!fileName.IsEmpty()) {
        char* absolute = g_canonicalize_filename(fileName, nullptr);
        char* folder = g_path_get_dirname(absolute);
        gtk_file_chooser_set_current_folder(chooser, folder);
        g_free(folder);
        g_free(absolute);
    }
    BOOL chosen = FALSE;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (char* name = gtk_file_chooser_get_filename(chooser)) {
            fileName = CString(name);
            g_free(name);
            chosen = TRUE;
        }
    }
    g_object_unref(dialog);
    return chosen;
}
