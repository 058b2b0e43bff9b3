#pragma once
// Inside the GDI stand-in: what a font handle and a device context handle hold.

#include <cstddef>

#include "platform/base/TextEncoding.h"
#include "platform/gdi/DeviceBackend.h"
#include "platform/gdi/FontSpec.h"
#include "platform/gdi/GdiTypes.h"

// Knows nothing of the CFont that may stand for it: wrappers find their fonts, not the other way.
struct HFONT__ {
    HFONT__() = default;
    HFONT__(const HFONT__&) = delete;
    HFONT__& operator=(const HFONT__&) = delete;

    // Layout makes and deletes a font for every piece: fonts share slabs of a pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    FontSpec spec;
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
};

// The font a new device context has selected; never deleted.
HFONT StockFont();
