#include "platform/window/CWnd.h"

#include <map>
#include <memory>

#include "platform/window/CDataExchange.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageMap.h"
#include "platform/window/WindowFrame.h"
#include "platform/window/WindowHandle.h"

CWnd::~CWnd()
{
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

const CRuntimeClass CWnd::classCWnd = {"CWnd", sizeof(CWnd), 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CWnd::GetRuntimeClass() const
{
    return &classCWnd;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Stands for a window no CWnd owns (a dialog's control), as MFC's temporary objects do; it never
// destroys the window, and one is kept for each such handle asked for.
class HandleWnd final : public CWnd {
public:
    explicit HandleWnd(HWND hWnd) { m_hWnd = hWnd; }
    ~HandleWnd() override { m_hWnd = nullptr; }
};

}  // namespace

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (hWnd->owner)
        return static_cast<CWnd*>(hWnd->owner);
    // A handle freed and made again at the same address gets the same stand-in, which is right.
    static std::map<HWND, std::unique_ptr<HandleWnd>> standIns;
    std::unique_ptr<HandleWnd>& standIn = standIns[hWnd];
    if (!standIn)
        standIn = std::make_unique<HandleWnd>(hWnd);
    return standIn.get();
}

BOOL CWnd::Create(LPCSTR /*className*/, LPCSTR /*windowName*/, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* /*context*/)
{
    if (m_hWnd || !parent || !parent->m_hWnd)
        return FALSE;
    HWND hWnd = NewWindowHandle(this, parent->m_hWnd, rect, style, static_cast<int>(id));
    m_hWnd = hWnd;
    BuildWindow(hWnd);
    PlaceChildWidget(hWnd);
    return TRUE;
}

void CWnd::BuildWindow(HWND hWnd)
{
    hWnd->widget = hWnd->client = gtk_drawing_area_new();
    ConnectClientEvents(hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const Message outer = current_;
    current_ = Message{message, wParam, lParam};
    LRESULT result;
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (const MessageMapEntry* entry = FindMessageEntry(message, id))
        result = entry->handler(this, wParam, lParam);
    else
        result = ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    current_ = outer;
    return result;
}

LRESULT CWnd::Default()
{
    return ::DefWindowProcA(m_hWnd, current_.message, current_.wParam, current_.lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::ScreenToClient(POINT* point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    ::ScreenToClient(m_hWnd, &topLeft);
    ::ScreenToClient(m_hWnd, &bottomRight);
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    systemMenu_.m_hMenu = ::GetSystemMenu(m_hWnd, revert);
    return systemMenu_.m_hMenu ? &systemMenu_ : nullptr;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange* /*dx*/) {}

void CWnd::PostNcDestroy() {}

void CWnd::WindowDestroyed()
{
    m_hWnd = nullptr;
    PostNcDestroy();
}

namespace {

// Makes the control's window handle the member's.
BOOL AttachDialogControl(CWnd& control, HWND hWnd)
{
    if (control.m_hWnd || !hWnd || hWnd->owner)
        return FALSE;
    hWnd->owner = &control;
    control.m_hWnd = hWnd;
    return TRUE;
}

}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    AttachDialogControl(control, ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id));
}

void CWnd::SetWindowText(LPCSTR text)
{
    ::SetWindowTextA(m_hWnd, text);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT /*flags*/)
{
    if (!m_hWnd)
        return FALSE;
    const DWORD style = (m_hWnd->style & ~remove) | add;
    if (style == m_hWnd->style)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
    return TRUE;
}
