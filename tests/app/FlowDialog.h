#pragma once
// The main dialog's template with a view of a markup of the test's choosing, watched: the view
// marks in the log where a click starts and where its handler returns, with the hover state it
// found and left, and counts its paints and timer messages.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/window/CDialog.h"
#include "tests/app/WindowScript.h"
#include "view/COrvantoView.h"

struct HoverState {
    BYTE overLink;
    HCURSOR savedCursor;
    std::vector<BYTE> hot;

    bool operator==(const HoverState& other) const
    {
        return overLink == other.overLink && savedCursor == other.savedCursor && hot == other.hot;
    }
};

class WatchedView : public COrvantoView {
public:
    explicit WatchedView(FlowLog& log) : log_(log) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HoverState Hover() const;
    // The link run's rectangle, in screen pixels.
    RECT ScreenRectOf(int link) const;
    POINT ToScreen(POINT document) const;
    const CTextRun& Link(int link) const;

    int paints = 0;
    std::map<WPARAM, int> timerMessages;
    int clicks = 0;
    int doubleClicks = 0;
    int returns = 0;
    HoverState beforeClick{};
    HoverState afterClick{};
    // Checked as the click handler returns.
    std::function<bool()> launchedBeforeReturn = [] { return false; };
    bool launchSeenAtReturn = false;

protected:
    void OnDraw(CDC* dc) override;

private:
    FlowLog& log_;
};

class FlowDialog : public CDialog {
public:
    FlowDialog(FlowLog& log, std::string markup);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Laid out, painted and on the screen.
    bool ViewReady();

    // Steps: the pointer to the screen point of a document point, for real.
    void PointAt(POINT document);
    // Steps: the pointer to the middle of the gap between two link runs on one line, a point that
    // hits no link.
    void PointBetweenLinks(int left, int right);
    // Steps: the pointer onto the middle of the link run, until the run is hot and the pointer
    // shows the hand.
    void HoverOntoLink(int link);
    // Steps: a real click where the pointer is, until the view's click handler has returned.
    void Click();
    // Steps: a real double click where the pointer is, until the view has had its second press.
    void DoubleClick();

    WindowScript script;
    // Deletes itself with its window, as any view: only to be used while the dialog runs.
    WatchedView* view = nullptr;

protected:
    BOOL OnInitDialog() override;

private:
    FlowLog& log_;
    std::string markup_;
};
