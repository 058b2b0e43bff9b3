#pragma once
// Inside the GDI stand-in: what a font handle and a device context handle hold.

#include <cstddef>

#include "platform/base/RecordPool.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/DeviceBackend.h"
#include "platform/gdi/FontRequest.h"
#include "platform/gdi/GdiTypes.h"

// Knows nothing of the CFont that may stand for it: wrappers find their fonts, not the other way.
// Layout makes and deletes a font for every piece: fonts share slabs of a pool.
struct HFONT__ : PooledRecord<HFONT__> {
    HFONT__() = default;
    HFONT__(const HFONT__&) = delete;
    HFONT__& operator=(const HFONT__&) = delete;

    FontRequest spec;
    // Device contexts that have the font selected now.
    int selections = 0;
};

struct HDC__ {
    DeviceBackend* backend = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    int bkMode = OPAQUE;
    TextEncoding textEncoding = TextEncoding::Windows1252;
    POINT origin{0, 0};
    // Set apart from the backend's; 0 for the backend's.
    int logPixelsY = 0;
};

// The font a new device context has selected; never deleted.
HFONT StockFont();
