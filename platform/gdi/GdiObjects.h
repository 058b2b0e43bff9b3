#pragma once
// Inside the GDI stand-in: what a font handle and a device context handle hold.

#include <cstddef>
#include <memory>

#include "platform/gdi/CFont.h"
#include "platform/gdi/DeviceBackend.h"
#include "platform/gdi/FontSpec.h"

// Layout makes and deletes a font for every piece: fonts share slabs of a pool.
struct HFONT__ : PooledRecord<HFONT__> {
    HFONT__() = default;
    HFONT__(const HFONT__&) = delete;
    HFONT__& operator=(const HFONT__&) = delete;
    // The wrapper only stands for the font; it must not delete it again.
    ~HFONT__()
    {
        if (wrapper)
            wrapper->m_hObject = nullptr;
    }

    FontSpec spec;
    // Device contexts that have the font selected now.
    int selections = 0;
    // The CFont attached to the font, if any.
    CGdiObject* owner = nullptr;
    // Stands for the font where no CFont owns it (the stock font).
    std::unique_ptr<CFont> wrapper;
};

struct HDC__ {
    DeviceBackend* backend = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    int bkMode = OPAQUE;
    POINT origin{0, 0};
};

// The font a new device context has selected; never deleted.
HFONT StockFont();
