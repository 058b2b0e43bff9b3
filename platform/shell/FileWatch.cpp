#include "platform/shell/FileWatch.h"

#include <algorithm>

#include <gio/gio.h>

struct CFileWatch::Monitor {
    Monitor() = default;
    ~Monitor()
    {
        if (settle)
            g_source_remove(settle);
        if (monitor) {
            g_signal_handlers_disconnect_by_data(monitor, this);
            g_file_monitor_cancel(monitor);
            g_object_unref(monitor);
        }
    }
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    GFileMonitor* monitor = nullptr;
    guint settle = 0;
    // When the first event not yet called back for came, in microseconds.
    gint64 burstStart = 0;
    ChangedProc changed = nullptr;
    void* context = nullptr;
};

namespace {

gboolean Settled(gpointer data) noexcept
{
    auto* monitor = static_cast<CFileWatch::Monitor*>(data);
    monitor->settle = 0;
    monitor->changed(monitor->context);
    return G_SOURCE_REMOVE;
}

void FileEvent(GFileMonitor* /*monitor*/, GFile* /*file*/, GFile* /*other*/, GFileMonitorEvent event,
               gpointer data) noexcept
{
    // Only what the bytes or the file's presence can change by.
    if (event == G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED || event == G_FILE_MONITOR_EVENT_PRE_UNMOUNT ||
        event == G_FILE_MONITOR_EVENT_UNMOUNTED)
        return;
    auto* monitor = static_cast<CFileWatch::Monitor*>(data);
    const gint64 now = g_get_monotonic_time();
    if (monitor->settle)
        g_source_remove(monitor->settle);
    else
        monitor->burstStart = now;
    // A file written again and again never settles; it is called back for all the same.
    const gint64 waited = (now - monitor->burstStart) / 1000;
    const gint64 left = std::max<gint64>(CFileWatch::kMaxWaitMilliseconds - waited, 0);
    monitor->settle = g_timeout_add(static_cast<guint>(std::min<gint64>(CFileWatch::kSettleMilliseconds, left)),
                                    Settled, monitor);
}

}  // namespace

CFileWatch::CFileWatch() = default;

CFileWatch::~CFileWatch() = default;

BOOL CFileWatch::Watch(LPCSTR path, ChangedProc changed, void* context)
{
    Stop();
    if (!path || !changed)
        return FALSE;
    GFile* file = g_file_new_for_path(path);
    // Without WATCH_MOVES a rename onto the file reports as its creation, which is all we need.
    GFileMonitor* monitor = g_file_monitor_file(file, G_FILE_MONITOR_NONE, nullptr, nullptr);
    g_object_unref(file);
    if (!monitor)
        return FALSE;
    monitor_ = std::make_unique<Monitor>();
    monitor_->monitor = monitor;
    monitor_->changed = changed;
    monitor_->context = context;
    g_signal_connect(monitor, "changed", G_CALLBACK(FileEvent), monitor_.get());
    return TRUE;
}

void CFileWatch::Stop()
{
    monitor_.reset();
}
