#pragma once
// Work for a window done on a thread of its own, so that the window's thread keeps answering:
// one piece of work at a time, a newer one cancelling the one before. Each piece's end is called
// on the main loop's thread, and only for the newest piece that was neither cancelled nor outlived
// by the object.

#include <atomic>
#include <functional>
#include <memory>

class CBackgroundWork {
public:
    // Runs on the worker thread; should return soon once cancelled turns true.
    using Work = std::function<void(const std::atomic<bool>& cancelled)>;
    // Runs on the main loop's thread once the work is done.
    using Done = std::function<void()>;

    CBackgroundWork();
    // Cancels the work and waits for the thread to end.
    ~CBackgroundWork();
    CBackgroundWork(const CBackgroundWork&) = delete;
    CBackgroundWork& operator=(const CBackgroundWork&) = delete;

    // Cancels any earlier piece and starts work; only from the main loop's thread.
    void Start(Work work, Done done);
    void Cancel();
    // Runs release on the worker thread ahead of any work, cancelled or not: for freeing what
    // would hold the window's thread up.
    void Release(std::function<void()> release);
    // True from Start until its Done is called or the work is cancelled.
    bool Busy() const { return busy_; }

    struct Shared;

private:
    void StartThread();

    std::shared_ptr<Shared> shared_;
    bool busy_ = false;
};
