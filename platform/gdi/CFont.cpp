#include "platform/gdi/CFont.h"

#include "platform/base/RecordPool.h"
#include "platform/gdi/GdiObjects.h"

namespace {

RecordPool fontPool(sizeof(CFont));
RecordPool handlePool(sizeof(HFONT__));

}  // namespace

void* CFont::operator new(std::size_t size)
{
    return fontPool.Allocate(size);
}

void CFont::operator delete(void* block, std::size_t size) noexcept
{
    fontPool.Free(block, size);
}

void* HFONT__::operator new(std::size_t size)
{
    return handlePool.Allocate(size);
}

void HFONT__::operator delete(void* block, std::size_t size) noexcept
{
    handlePool.Free(block, size);
}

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
