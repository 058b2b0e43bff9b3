#include "tests/app/WindowScript.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr UINT_PTR kStepTimer = 7001;
constexpr UINT_PTR kCloseTimer = 7002;
constexpr UINT kPeriod = 20;
// Generous: the machine may be busy with other builds and tests, and a sanitizer's build lays a
// 16 MiB document out in tens of seconds.
constexpr std::chrono::seconds kStepLimit{90};

}  // namespace

FlowLog::FlowLog() : previous_(SetWindowObserver(this)) {}

FlowLog::~FlowLog()
{
    SetWindowObserver(previous_);
}

std::vector<std::string> FlowLog::LastClick() const
{
    std::vector<std::string> flow;
    for (const std::string& event : events) {
        if (event == "click")
            flow.clear();
        if (event == "click" || event == "click returns" || event == "message box shown" ||
            event.rfind("closing ", 0) == 0)
            flow.push_back(event);
    }
    return flow;
}

void FlowLog::TimerSet(HWND hWnd, UINT_PTR id, UINT milliseconds)
{
    timers.push_back(Timer{hWnd, id, milliseconds});
}

void FlowLog::DialogShown(HWND /*dialog*/, UINT templateId)
{
    dialogs.push_back(templateId);
    events.push_back("dialog " + std::to_string(templateId) + " shown");
}

void FlowLog::MessageBoxShown(const char* title, const char* text)
{
    boxes.push_back(Box{title, text});
    events.push_back("message box shown");
}

int FlowLog::TimersOf(HWND hWnd, UINT_PTR id) const
{
    return static_cast<int>(
        std::count_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; }));
}

void WindowScript::Then(const std::string& what, Action act, Check done)
{
    steps_.push_back(Stage{what, std::move(act), std::move(done)});
}

void WindowScript::Start(CDialog* dialog)
{
    dialog_ = dialog;
    ::SetTimer(dialog->m_hWnd, kStepTimer, kPeriod, nullptr);
    ::SetTimer(dialog->m_hWnd, kCloseTimer, kPeriod, nullptr);
}

bool WindowScript::Handle(UINT message, WPARAM wParam)
{
    if (message != WM_TIMER || (wParam != kStepTimer && wParam != kCloseTimer))
        return false;
    if (wParam == kStepTimer)
        RunSteps();
    else
        CloseWhatShows();
    return true;
}

void WindowScript::RunSteps()
{
    while (!ended_ && next_ < steps_.size()) {
        Stage& step = steps_[next_];
        if (!started_) {
            started_ = true;
            deadline_ = std::chrono::steady_clock::now() + kStepLimit;
            log_.events.push_back(step.what);
            step.act();
        }
        if (!step.done()) {
            if (std::chrono::steady_clock::now() < deadline_)
                return;
            ADD_FAILURE() << "timed out: " << step.what;
            timedOut_ = true;
            break;
        }
        started_ = false;
        ++next_;
    }
    if (!ended_) {
        ended_ = true;
        if (endsDialog_ || timedOut_)
            dialog_->EndDialog(IDOK);
    }
}

void WindowScript::CloseWhatShows()
{
    for (const std::string& title : closeTitles_) {
        const XSession::Window window = x.FindShown(title);
        if (window && closed_.insert(window).second) {
            log_.events.push_back("closing " + title);
            x.Close(window);
        }
    }
}
