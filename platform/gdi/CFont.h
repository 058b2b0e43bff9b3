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

private:
    friend class CDC;
    friend class CFont;
    // Where the CDC that selected the object last keeps it, cleared when the object lets its
    // handle go: the font handle knows nothing of the wrappers that stand for it.
    CGdiObject** selection_ = nullptr;
    // A stand-in serves every thread, so no CDC keeps it.
    bool standIn_ = false;
};

// Made and deleted for every piece laid out and every run painted: they share slabs of a pool.
class CFont : public CGdiObject, public PooledRecord<CFont> {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    // A CFont that stands for the handle where no CFont at hand does (the stock font): made for it
    // on first use, it lives as long as the program and never deletes the font.
    static CFont* FromHandle(HFONT font);
};
