#pragma once
// MFC's device context: measuring goes to the attribute handle, drawing to the output handle.

#include "platform/gdi/CFont.h"
#include "platform/gdi/Gdi.h"

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes the attached device context.
    virtual ~CDC();

    BOOL Attach(HDC dc);
    HDC Detach();

    // Returns the font selected before: the CFont selected through this CDC when it was that one,
    // else one that stands for it; null when font holds no GDI font.
    CFont* SelectObject(CFont* font);
    int SetBkMode(int mode);
    COLORREF SetTextColor(COLORREF color);
    // See ::SetTextEncoding.
    TextEncoding SetTextEncoding(TextEncoding encoding);
    TextEncoding GetTextEncoding() const;
    int DrawTextA(LPCSTR text, int length, LPRECT rect, UINT format);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    // The bounds of what drawing can reach, in document coordinates; ERROR when nothing bounds it.
    int GetClipBox(LPRECT rect) const;
    // Document point (0, 0) lands on device point (x, y); returns the origin before.
    POINT SetViewportOrg(int x, int y);

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

private:
    // Makes font the one selected through this CDC; forgets the one before.
    void TrackSelection(CGdiObject* font);
    void ForgetSelection();

    // The font selected last through this CDC, until it is displaced or lets its handle go.
    CGdiObject* selected_ = nullptr;
};

// The device context reads text in encoding while this lives, and as before after, on every path.
class CTextEncodingScope {
public:
    CTextEncodingScope(CDC* dc, TextEncoding encoding) : dc_(dc), previous_(dc->SetTextEncoding(encoding)) {}
    ~CTextEncodingScope() { dc_->SetTextEncoding(previous_); }
    CTextEncodingScope(const CTextEncodingScope&) = delete;
    CTextEncodingScope& operator=(const CTextEncodingScope&) = delete;

private:
    CDC* dc_;
    TextEncoding previous_;
};
