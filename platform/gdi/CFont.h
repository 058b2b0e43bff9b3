#pragma once
// MFC's wrappers of GDI objects: a CFont owns the font attached to it.

#include "platform/base/RecordPool.h"
#include "platform/gdi/Gdi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    // Deletes the attached GDI object; FALSE when there is none or it is still selected.
    BOOL DeleteObject();

    HGDIOBJ m_hObject = nullptr;
};

// Made and deleted for every piece laid out and every run painted: they share slabs of a pool.
class CFont : public CGdiObject, public PooledRecord<CFont> {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    // The CFont that stands for the handle: its owner, or a wrapper that lives with the font.
    static CFont* FromHandle(HFONT font);
};
