// The main dialog with a file: its caption, resizing, live reload and dropped files.

#include "app/CDemoDlg.h"
#include "demo/Resource.h"
#include "platform/window/MessageBox.h"
#include "view/COrvantoView.h"

COrvantoView* CDemoDlg::View() const
{
    return static_cast<COrvantoView*>(CWnd::FromHandle(::GetDlgItem(m_hWnd, IDC_VIEW)));
}

void CDemoDlg::ShowMarkupFile()
{
    SetWindowText(markupFile->Caption());
    ModifyStyle(0, WS_THICKFRAME);
    DragAcceptFiles(m_hWnd, TRUE);
    if (markupFile->CanChange())
        fileWatch.Watch(markupFile->name, &CDemoDlg::MarkupFileChanged, this);
    else
        fileWatch.Stop();
}

void CDemoDlg::MarkupFileChanged(void* dialog)
{
    static_cast<CDemoDlg*>(dialog)->ReloadMarkupFile();
}

void CDemoDlg::ReloadMarkupFile()
{
    const CString shown = markupFile->markup;
    CString reason;
    if (!markupFile->Read(reason) || markupFile->markup == shown)
        return;
    RefreshView(markupFile.get());
}

void CDemoDlg::RefreshView(const CMarkupFile* shown)
{
    COrvantoView* view = View();
    if (!view)
        return;
    if (shown) {
        view->markup = shown->markup;
        view->markupEncoding = shown->encoding;
    }
    view->laidOut = 0;
    ::InvalidateRect(view->m_hWnd, nullptr, TRUE);
}

void CDemoDlg::StartResizeLayout(SIZE client)
{
    resizeLayout.Start(client);
    for (const int id : {static_cast<int>(IDC_VIEW), IDOK, IDCANCEL}) {
        if (HWND child = ::GetDlgItem(m_hWnd, id)) {
            RECT rect;
            ::GetWindowRect(child, &rect);
            ScreenToClient(&rect);
            resizeLayout.Add(id, rect, id == static_cast<int>(IDC_VIEW));
        }
    }
}

void CDemoDlg::OnSize(UINT /*type*/, int cx, int cy)
{
    if (!markupFile)
        return;
    const SIZE client{cx, cy};
    // The first size is the one the children were placed for.
    if (!resizeLayout.IsStarted()) {
        StartResizeLayout(client);
        return;
    }
    for (const int id : resizeLayout.Ids()) {
        const RECT rect = resizeLayout.RectFor(id, client);
        ::MoveWindow(::GetDlgItem(m_hWnd, id), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     TRUE);
    }
    RefreshView(nullptr);
}

void CDemoDlg::OnDropFiles(HDROP drop)
{
    // The first file of the drop, as a file manager gives a selection.
    CString name;
    if (DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
        const UINT length = DragQueryFileA(drop, 0, nullptr, 0);
        std::unique_ptr<char[]> buffer(new char[length + 1]);
        DragQueryFileA(drop, 0, buffer.get(), length + 1);
        name = CString(buffer.get(), static_cast<int>(length));
    }
    DragFinish(drop);
    if (name.IsEmpty())
        return;
    auto dropped = std::make_unique<CMarkupFile>(name, markupFile ? markupFile->encodingChoice : EncodingChoice::Auto);
    CString reason;
    if (!dropped->Read(reason)) {
        AfxMessageBox("Cannot read " + name + ": " + reason);
        return;
    }
    markupFile = std::move(dropped);
    SetWindowText(markupFile->Caption());
    fileWatch.Watch(markupFile->name, &CDemoDlg::MarkupFileChanged, this);
    RefreshView(markupFile.get());
}
