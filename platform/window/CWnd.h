#pragma once
// MFC's window: a message map in front of a window handle.

#include "platform/base/Win32Types.h"
#include "platform/window/CCmdTarget.h"
#include "platform/window/CMenu.h"
#include "platform/window/CRuntimeClass.h"
#include "platform/window/MessageMap.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "platform/window/WindowOwner.h"

class CDataExchange;
struct CCreateContext;
struct HICON__;
typedef HICON__* HICON;

class CWnd : public CCmdTarget, public WindowOwner {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window if it still exists.
    ~CWnd() override;

    static const CRuntimeClass classCWnd;
    virtual const CRuntimeClass* GetRuntimeClass() const;

    // The CWnd the handle belongs to; for a handle no CWnd owns, one that stands for it; null for
    // null.
    static CWnd* FromHandle(HWND hWnd);

    // A child window at rect (the parent's client coordinates) with the given style and id.
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context = nullptr);

    // Routes the message through the message maps, else to DefWindowProcA.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The default handling of the message being handled now.
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(LPRECT rect) const;
    // The window's system menu, through a CMenu that lives as long as this CWnd; null when the
    // window has none.
    CMenu* GetSystemMenu(BOOL revert) const;
    // Returns the icon set before.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    BOOL IsIconic() const;
    void SetWindowText(LPCSTR text);
    // FALSE when the style stays as it was; flags are not used.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    // Exchanges the dialog data: puts it into the controls when saveAndValidate is FALSE.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    HWND m_hWnd = nullptr;

    DECLARE_MESSAGE_MAP()

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    // Called when the window has gone.
    virtual void PostNcDestroy();
    // Forgets the handle, then PostNcDestroy.
    void WindowDestroyed() override;
    // Builds the widgets of a window being created; the default is a plain child area.
    virtual void BuildWindow(HWND hWnd);

private:
    struct Message {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    Message current_;
    mutable CMenu systemMenu_;
};
