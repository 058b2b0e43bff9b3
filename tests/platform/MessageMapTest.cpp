#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/CWnd.h"
#include "platform/window/MessageMap.h"

namespace {

// A base and a derived window that log which handler ran; neither has a window handle, so the
// default handling does nothing and returns 0.
class LoggingBase : public CWnd {
public:
    std::vector<std::string> log;

    DECLARE_MESSAGE_MAP()

protected:
    void OnTimer(UINT id) { log.push_back("base timer " + std::to_string(id)); }
    void OnPaint() { log.push_back("base paint"); }
    void OnOk() { log.push_back("base ok"); }
};

BEGIN_MESSAGE_MAP(LoggingBase, CWnd)
ON_WM_TIMER()
ON_WM_PAINT()
ON_COMMAND(1, &LoggingBase::OnOk)
END_MESSAGE_MAP()

class LoggingDerived : public LoggingBase {
public:
    DECLARE_MESSAGE_MAP()

protected:
    void OnTimer(UINT id)
    {
        log.push_back("derived timer " + std::to_string(id));
        Default();
    }
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
    {
        log.push_back("cursor " + std::to_string(wnd == this) + " " + std::to_string(hitTest) + " " +
                      std::to_string(message));
        return TRUE;
    }
    void OnLButtonDown(UINT flags, CPoint point)
    {
        log.push_back("click " + std::to_string(flags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnSysCommand(UINT id, LPARAM lParam)
    {
        log.push_back("syscommand " + std::to_string(id) + " " + std::to_string(lParam));
    }
    void OnCancel() { log.push_back("derived cancel"); }
};

BEGIN_MESSAGE_MAP(LoggingDerived, LoggingBase)
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_SYSCOMMAND()
ON_COMMAND(2, &LoggingDerived::OnCancel)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, RoutesEachMessageToTheMostDerivedHandlerAndUnpacksItsParameters)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string logged;
    };
    const Case cases[] = {
        {WM_TIMER, 101, 0, "derived timer 101"},
        {WM_PAINT, 0, 0, "base paint"},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, static_cast<WORD>(-3)), "click 1 12,-3"},
        {WM_SYSCOMMAND, 0xF060, 7, "syscommand 61536 7"},
        {WM_COMMAND, MAKEWPARAM(1, 0), 0, "base ok"},
        {WM_COMMAND, MAKEWPARAM(2, 0), 0, "derived cancel"},
    };
    for (const Case& c : cases) {
        LoggingDerived window;
        window.WindowProc(c.message, c.wParam, c.lParam);
        ASSERT_EQ(window.log.size(), 1u) << c.logged;
        EXPECT_EQ(window.log[0], c.logged);
    }
}

TEST(MessageMap, ASetCursorHandlerGetsTheWindowOfTheHandleAndItsResultComesBack)
{
    LoggingDerived window;
    // Without a window handle the window parameter names no CWnd.
    EXPECT_EQ(window.WindowProc(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(window.log, std::vector<std::string>{"cursor 0 1 512"});
}

TEST(MessageMap, UnhandledMessagesAndCommandsFallToTheDefaultHandling)
{
    LoggingDerived window;
    EXPECT_EQ(window.WindowProc(WM_QUERYDRAGICON, 0, 0), 0);
    EXPECT_EQ(window.WindowProc(WM_COMMAND, MAKEWPARAM(3, 0), 0), 0);
    EXPECT_TRUE(window.log.empty());
}

TEST(MessageMap, FindMessageEntryWalksTheBaseMaps)
{
    LoggingDerived derived;
    LoggingBase base;
    EXPECT_NE(derived.FindMessageEntry(WM_PAINT, 0), nullptr);
    EXPECT_NE(derived.FindMessageEntry(WM_TIMER, 0), base.FindMessageEntry(WM_TIMER, 0));
    EXPECT_EQ(base.FindMessageEntry(WM_SETCURSOR, 0), nullptr);
    EXPECT_EQ(base.FindMessageEntry(WM_COMMAND, 2), nullptr);
}
