#include "platform/window/BackgroundWork.h"

#include <glib.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct CBackgroundWork::Shared {
    std::mutex lock;
    std::condition_variable wake;
    // The piece waiting for the worker, if any.
    Work work;
    Done done;
    std::shared_ptr<std::atomic<bool>> cancelled;
    // The newest piece started; read and written on the main loop's thread only, as is alive.
    unsigned newest = 0;
    unsigned waiting = 0;
    std::vector<std::function<void()>> releases;
    bool quit = false;
    bool alive = true;
    CBackgroundWork* owner = nullptr;
    std::thread thread;
};

namespace {

struct Finished {
    std::shared_ptr<CBackgroundWork::Shared> shared;
    unsigned piece;
    std::shared_ptr<std::atomic<bool>> cancelled;
    CBackgroundWork::Done done;
};

}  // namespace

CBackgroundWork::CBackgroundWork() : shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
}

CBackgroundWork::~CBackgroundWork()
{
    Cancel();
    {
        const std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->quit = true;
        shared_->alive = false;
    }
    shared_->wake.notify_one();
    if (shared_->thread.joinable())
        shared_->thread.join();
}

void CBackgroundWork::Cancel()
{
    const std::lock_guard<std::mutex> hold(shared_->lock);
    if (shared_->cancelled)
        shared_->cancelled->store(true);
    shared_->work = nullptr;
    shared_->done = nullptr;
    shared_->waiting = 0;
    busy_ = false;
}

void CBackgroundWork::Start(Work work, Done done)
{
    Cancel();
    {
        const std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->work = std::move(work);
        shared_->done = std::move(done);
        shared_->cancelled = std::make_shared<std::atomic<bool>>(false);
        shared_->waiting = ++shared_->newest;
    }
    busy_ = true;
    shared_->wake.notify_one();
    StartThread();
}

void CBackgroundWork::Release(std::function<void()> release)
{
    {
        const std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->releases.push_back(std::move(release));
    }
    shared_->wake.notify_one();
    StartThread();
}

void CBackgroundWork::StartThread()
{
    if (shared_->thread.joinable())
        return;
    shared_->thread = std::thread([shared = shared_] {
        for (;;) {
            std::unique_lock<std::mutex> hold(shared->lock);
            shared->wake.wait(hold, [&shared] {
                return shared->quit || shared->waiting != 0 || !shared->releases.empty();
            });
            if (!shared->releases.empty()) {
                std::vector<std::function<void()>> releases = std::move(shared->releases);
                shared->releases.clear();
                hold.unlock();
                for (std::function<void()>& release : releases)
                    release();
                continue;
            }
            if (shared->quit)
                return;
            Work piece = std::move(shared->work);
            auto finished = new Finished{shared, shared->waiting, shared->cancelled, std::move(shared->done)};
            shared->waiting = 0;
            shared->work = nullptr;
            shared->done = nullptr;
            hold.unlock();
            piece(*finished->cancelled);
            if (finished->cancelled->load()) {
                delete finished;
                continue;
            }
            g_idle_add_full(
                G_PRIORITY_DEFAULT_IDLE,
                [](gpointer data) -> gboolean {
                    auto* end = static_cast<Finished*>(data);
                    Shared& state = *end->shared;
                    if (state.alive && state.newest == end->piece && !end->cancelled->load()) {
                        state.owner->busy_ = false;
                        end->done();
                    }
                    return G_SOURCE_REMOVE;
                },
                finished, [](gpointer data) {
                    // A result never delivered may be large: it goes on the worker thread.
                    auto* end = static_cast<Finished*>(data);
                    const std::shared_ptr<Shared> state = end->shared;
                    std::unique_lock<std::mutex> held(state->lock);
                    if (state->quit) {
                        held.unlock();
                        delete end;
                        return;
                    }
                    state->releases.push_back([end] { delete end; });
                    held.unlock();
                    state->wake.notify_one();
                });
        }
    });
}
