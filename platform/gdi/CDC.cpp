#include "platform/gdi/CDC.h"

#include "platform/base/Rect.h"
#include "platform/gdi/GdiObjects.h"

CDC::~CDC()
{
    ForgetSelection();
    if (m_hDC)
        ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC dc)
{
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = dc;
    m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    ForgetSelection();
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return dc;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font)
        return nullptr;
    auto* previous = static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject));
    if (!previous)
        return nullptr;
    CFont* displaced = selected_ && selected_->m_hObject == previous ? static_cast<CFont*>(selected_)
                                                                     : CFont::FromHandle(previous);
    TrackSelection(font);
    return displaced;
}

void CDC::TrackSelection(CGdiObject* font)
{
    ForgetSelection();
    if (font->standIn_)
        return;
    // A font selected through another CDC as well is known to this one only: the other one gives
    // back a stand-in.
    if (font->selection_)
        *font->selection_ = nullptr;
    font->selection_ = &selected_;
    selected_ = font;
}

void CDC::ForgetSelection()
{
    if (selected_)
        selected_->selection_ = nullptr;
    selected_ = nullptr;
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return ::SetTextColor(m_hDC, color);
}

TextEncoding CDC::SetTextEncoding(TextEncoding encoding)
{
    return ::SetTextEncoding(m_hDC, encoding);
}

TextEncoding CDC::GetTextEncoding() const
{
    return ::GetTextEncoding(m_hAttribDC);
}

int CDC::DrawTextA(LPCSTR text, int length, LPRECT rect, UINT format)
{
    return ::DrawTextA(m_hDC, text, length, rect, format);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!m_hDC || !rect)
        return;
    RECT device = *rect;
    OffsetRect(&device, m_hDC->origin.x, m_hDC->origin.y);
    m_hDC->backend->FillRect(device, color);
}

int CDC::GetClipBox(LPRECT rect) const
{
    return ::GetClipBox(m_hDC, rect);
}

POINT CDC::SetViewportOrg(int x, int y)
{
    if (!m_hDC)
        return POINT{0, 0};
    const POINT previous = m_hDC->origin;
    m_hDC->origin = POINT{x, y};
    return previous;
}
