#include "platform/window/MessageBox.h"

#include <gtk/gtk.h>

#include "platform/base/TextEncoding.h"
#include "platform/window/CWinApp.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowObserver.h"

namespace {

// The window the box belongs to: the one that has the focus now.
GtkWindow* ActiveWindow()
{
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* active = nullptr;
    for (GList* item = windows; item; item = item->next) {
        if (gtk_window_is_active(GTK_WINDOW(item->data)))
            active = GTK_WINDOW(item->data);
    }
    g_list_free(windows);
    return active;
}

}  // namespace

int AfxMessageBox(LPCSTR text, UINT /*type*/, UINT /*helpId*/)
{
    GtkWidget* box = gtk_message_dialog_new(ActiveWindow(), GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_OK,
                                            "%s", ValidUtf8(text ? text : "").c_str());
    CWinApp* app = AfxGetApp();
    gtk_window_set_title(GTK_WINDOW(box), ValidUtf8(app ? std::string(app->m_pszAppName) : "Orvanto2").c_str());
    gtk_widget_show(box);
    if (WindowObserver* observer = CurrentWindowObserver()) {
        gchar* shown = nullptr;
        g_object_get(box, "text", &shown, nullptr);
        observer->MessageBoxShown(gtk_window_get_title(GTK_WINDOW(box)), shown ? shown : "");
        g_free(shown);
    }
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return IDOK;
}
