#include "platform/gdi/CFont.h"

#include "platform/gdi/GdiObjects.h"

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    static_cast<HFONT>(object)->owner = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    if (object)
        static_cast<HFONT>(object)->owner = nullptr;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    HGDIOBJ object = Detach();
    return ::DeleteObject(object);
}

CFont* CFont::FromHandle(HFONT font)
{
    if (!font)
        return nullptr;
    if (font->owner)
        return static_cast<CFont*>(font->owner);
    if (!font->wrapper) {
        font->wrapper = std::make_unique<CFont>();
        font->wrapper->m_hObject = font;
    }
    return font->wrapper.get();
}
