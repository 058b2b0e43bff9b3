#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowObserver.h"

namespace {

struct TimerTick {
    HWND hWnd;
    UINT_PTR id;
};

gboolean TimerFired(gpointer data) noexcept
{
    // The handler may destroy the window and with it this timer: copy what it needs first.
    const TimerTick tick = *static_cast<TimerTick*>(data);
    SendMessageA(tick.hWnd, WM_TIMER, tick.id, 0);
    return G_SOURCE_CONTINUE;
}

void FreeTick(gpointer data)
{
    delete static_cast<TimerTick*>(data);
}

}  // namespace

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT milliseconds, TIMERPROC /*proc*/)
{
    if (WindowObserver* observer = CurrentWindowObserver())
        observer->TimerSet(hWnd, id, milliseconds);
    if (!hWnd || !hWnd->widget)
        return 0;
    auto running = hWnd->timers.find(id);
    if (running != hWnd->timers.end()) {
        g_source_remove(running->second);
        hWnd->timers.erase(running);
    }
    hWnd->timers[id] = g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds, TimerFired, new TimerTick{hWnd, id}, FreeTick);
    return id;
}
