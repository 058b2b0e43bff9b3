#include "platform/window/DropFiles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"

struct HDROP__ {
    std::vector<std::string> files;
};

namespace {

constexpr guint kUriListTarget = 1;
// Set on a window that takes drops: GTK may have made the window a drop site of its own already.
const char kAcceptsFiles[] = "orvanto-accepts-files";

// Only local files: a drop of a web address has no file to read.
void DataReceived(GtkWidget* /*widget*/, GdkDragContext* context, gint /*x*/, gint /*y*/, GtkSelectionData* data,
                  guint /*info*/, guint time, gpointer user) noexcept
{
    auto hWnd = static_cast<HWND>(user);
    auto* drop = new HDROP__;
    if (gchar** uris = gtk_selection_data_get_uris(data)) {
        for (gchar** uri = uris; *uri; ++uri) {
            if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
                drop->files.emplace_back(path);
                g_free(path);
            }
        }
        g_strfreev(uris);
    }
    const bool any = !drop->files.empty();
    gtk_drag_finish(context, any ? TRUE : FALSE, FALSE, time);
    if (any)
        SendMessageA(hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    else
        DragFinish(drop);
}

}  // namespace

void DragAcceptFiles(HWND hWnd, BOOL accept)
{
    if (!hWnd || !hWnd->widget)
        return;
    if (!accept || g_object_get_data(G_OBJECT(hWnd->widget), kAcceptsFiles))
        return;
    g_object_set_data(G_OBJECT(hWnd->widget), kAcceptsFiles, hWnd);
    static const GtkTargetEntry targets[] = {{const_cast<gchar*>("text/uri-list"), 0, kUriListTarget}};
    gtk_drag_dest_set(hWnd->widget, GTK_DEST_DEFAULT_ALL, targets, 1, GDK_ACTION_COPY);
    g_signal_connect(hWnd->widget, "drag-data-received", G_CALLBACK(DataReceived), hWnd);
}

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    if (!drop)
        return 0;
    if (index == 0xFFFFFFFF)
        return static_cast<UINT>(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    const std::string& file = drop->files[index];
    if (buffer && size > 0) {
        const size_t copied = std::min<size_t>(file.size(), size - 1);
        std::memcpy(buffer, file.data(), copied);
        buffer[copied] = '\0';
        return static_cast<UINT>(copied);
    }
    return static_cast<UINT>(file.size());
}

void DragFinish(HDROP drop)
{
    delete drop;
}
