#pragma once
// Test steps run from a timer of the dialog under test, so that they run inside its modal loop
// and inside any loop nested in it (a message box, the About box). A second timer closes the
// windows the steps expect to pop up, from outside as a user would, so that a step that blocks
// in a nested loop is let go.

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/window/CDialog.h"
#include "platform/window/WindowObserver.h"
#include "tests/support/XSession.h"

// What the window layer showed, and the test's own marks, in the order they happened.
class FlowLog : public WindowObserver {
public:
    FlowLog();
    ~FlowLog() override;
    FlowLog(const FlowLog&) = delete;
    FlowLog& operator=(const FlowLog&) = delete;

    struct Timer {
        HWND hWnd;
        UINT_PTR id;
        UINT milliseconds;
    };
    struct Box {
        std::string title;
        std::string text;
    };

    void TimerSet(HWND hWnd, UINT_PTR id, UINT milliseconds) override;
    void DialogShown(HWND dialog, UINT templateId) override;
    void MessageBoxShown(const char* title, const char* text) override;

    int TimersOf(HWND hWnd, UINT_PTR id) const;
    // The events from the last click on, reduced to the click, message boxes and closing.
    std::vector<std::string> LastClick() const;

    std::vector<std::string> events;
    std::vector<Timer> timers;
    std::vector<UINT> dialogs;
    std::vector<Box> boxes;

private:
    WindowObserver* previous_;
};

class WindowScript {
public:
    using Check = std::function<bool()>;
    using Action = std::function<void()>;

    explicit WindowScript(FlowLog& log) : log_(log) {}

    // act runs once; the step is over when done holds, which it must within the limit.
    void Then(const std::string& what, Action act, Check done = [] { return true; });
    void WaitUntil(const std::string& what, Check done) { Then(what, [] {}, std::move(done)); }
    // Windows with exactly this title are asked to close whenever they show.
    void CloseWhenShown(const std::string& title) { closeTitles_.push_back(title); }

    // The dialog is ended by the steps themselves, not by the script when they are over.
    void LeaveTheEndToTheDialog() { endsDialog_ = false; }

    // Starts the timers on the dialog, which the script ends when its last step is over or one
    // took too long.
    void Start(CDialog* dialog);
    // For the dialog's WindowProc: handles the script's timer messages; false for others.
    bool Handle(UINT message, WPARAM wParam);
    // Whether every step was over in time.
    bool Finished() const { return next_ == steps_.size() && !timedOut_; }

    XSession x;

private:
    struct Stage {
        std::string what;
        Action act;
        Check done;
    };

    void RunSteps();
    void CloseWhatShows();

    FlowLog& log_;
    CDialog* dialog_ = nullptr;
    std::vector<Stage> steps_;
    size_t next_ = 0;
    bool started_ = false;
    bool timedOut_ = false;
    bool ended_ = false;
    bool endsDialog_ = true;
    std::chrono::steady_clock::time_point deadline_;
    std::vector<std::string> closeTitles_;
    std::set<unsigned long> closed_;
};
