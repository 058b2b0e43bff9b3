#pragma once
// The macros that declare and fill a class's message map. Each entry unpacks the message's
// parameters for the handler, as the handler's signature wants them.

#include "platform/base/CPoint.h"
#include "platform/window/CCmdTarget.h"

#define DECLARE_MESSAGE_MAP()                       \
public:                                             \
    static const MessageMap* GetThisMessageMap();   \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
    const MessageMap* theClass::GetThisMessageMap()                                     \
    {                                                                                   \
        using ThisClass [[maybe_unused]] = theClass;                                    \
        using TheBaseClass = baseClass;                                                 \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                      \
    {0, 0, nullptr}};                                                          \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

#define ORVANTO_HANDLER(body) [](CCmdTarget * target, [[maybe_unused]] WPARAM wParam, \
                                 [[maybe_unused]] LPARAM lParam) -> LRESULT { body }
#define ORVANTO_THIS static_cast<ThisClass*>(target)

#define ON_WM_PAINT() {WM_PAINT, 0, ORVANTO_HANDLER(ORVANTO_THIS->OnPaint(); return 0;)},
#define ON_WM_TIMER() \
    {WM_TIMER, 0, ORVANTO_HANDLER(ORVANTO_THIS->OnTimer(static_cast<UINT>(wParam)); return 0;)},
#define ON_WM_LBUTTONDOWN()                                                                   \
    {WM_LBUTTONDOWN, 0,                                                                       \
     ORVANTO_HANDLER(ORVANTO_THIS->OnLButtonDown(                                             \
                         static_cast<UINT>(wParam),                                           \
                         CPoint(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))), \
                                static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))))); \
                     return 0;)},
#define ORVANTO_MOUSE_MESSAGE(message, handler)                                                    \
    {message, 0,                                                                              \
     ORVANTO_HANDLER(ORVANTO_THIS->handler(                                                   \
                         static_cast<UINT>(wParam),                                           \
                         CPoint(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))), \
                                static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))))); \
                     return 0;)},
#define ON_WM_MBUTTONDOWN() ORVANTO_MOUSE_MESSAGE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_RBUTTONDOWN() ORVANTO_MOUSE_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_LBUTTONUP() ORVANTO_MOUSE_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ORVANTO_MOUSE_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() ORVANTO_MOUSE_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEWHEEL()                                                                     \
    {WM_MOUSEWHEEL, 0,                                                                         \
     ORVANTO_HANDLER(return ORVANTO_THIS->OnMouseWheel(                                        \
                         LOWORD(static_cast<std::uintptr_t>(wParam)),                          \
                         static_cast<short>(HIWORD(static_cast<std::uintptr_t>(wParam))),      \
                         CPoint(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))), \
                                static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))))); )},
#define ON_WM_SETCURSOR()                                                                    \
    {WM_SETCURSOR, 0,                                                                        \
     ORVANTO_HANDLER(return ORVANTO_THIS->OnSetCursor(                                       \
                         CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),                   \
                         LOWORD(static_cast<std::uintptr_t>(lParam)),                        \
                         HIWORD(static_cast<std::uintptr_t>(lParam)));)},
#define ON_WM_SYSCOMMAND() \
    {WM_SYSCOMMAND, 0, ORVANTO_HANDLER(ORVANTO_THIS->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)},
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON, 0, ORVANTO_HANDLER(return reinterpret_cast<LRESULT>(ORVANTO_THIS->OnQueryDragIcon());)},
#define ON_WM_SIZE()                                                                         \
    {WM_SIZE, 0,                                                                             \
     ORVANTO_HANDLER(ORVANTO_THIS->OnSize(static_cast<UINT>(wParam),                         \
                                          LOWORD(static_cast<std::uintptr_t>(lParam)),       \
                                          HIWORD(static_cast<std::uintptr_t>(lParam)));      \
                     return 0;)},
#define ON_WM_DROPFILES() \
    {WM_DROPFILES, 0, ORVANTO_HANDLER(ORVANTO_THIS->OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;)},
// memberFxn: LRESULT (WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    {message, 0, ORVANTO_HANDLER(return (ORVANTO_THIS->*(memberFxn))(wParam, lParam);)},
// memberFxn: void ()
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, id, ORVANTO_HANDLER((ORVANTO_THIS->*(memberFxn))(); return 0;)},
