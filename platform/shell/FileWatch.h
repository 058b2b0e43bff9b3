#pragma once
// Watches one file by its name, through GIO's file monitor: written in place, replaced by a
// rename, deleted or created again. The events of one save come in a burst; the watch calls back
// once the burst has been quiet for a moment, and while a file keeps changing at least every
// kMaxWaitMilliseconds.

#include <memory>

#include "platform/base/Win32Types.h"

class CFileWatch {
public:
    typedef void (*ChangedProc)(void* context);

    CFileWatch();
    ~CFileWatch();
    CFileWatch(const CFileWatch&) = delete;
    CFileWatch& operator=(const CFileWatch&) = delete;

    // Replaces any earlier watch. Calls back on the thread's main loop; FALSE when the file's
    // folder cannot be watched.
    BOOL Watch(LPCSTR path, ChangedProc changed, void* context);
    void Stop();

    // Quiet time after the last event of a burst.
    static constexpr UINT kSettleMilliseconds = 150;
    // The longest a burst's first event waits for its call.
    static constexpr UINT kMaxWaitMilliseconds = 500;

    struct Monitor;

private:
    std::unique_ptr<Monitor> monitor_;
};
