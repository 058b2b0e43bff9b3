#include "platform/resources/DialogUnits.h"

#include <cstdint>
#include <cstdlib>

#include "platform/device/FontEngine.h"
#include "platform/resources/WindowStyles.h"

namespace {

// Dialog fonts are measured as a 96-dpi screen would show them.
constexpr int kDialogLogPixelsY = 96;

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

FontRequest DialogFontRequest(const DialogTemplate& dialog)
{
    FontRequest spec;
    spec.height = -MulDiv(dialog.pointSize, kDialogLogPixelsY, 72);
    spec.weight = dialog.weight ? dialog.weight : FW_NORMAL;
    spec.italic = dialog.italic;
    spec.charSet = dialog.charSet;
    spec.face = dialog.face ? dialog.face : "";
    return spec;
}

DialogBaseUnits DialogFontBaseUnits(FontEngine& fonts, const DialogTemplate& dialog)
{
    const FontRequest spec = DialogFontRequest(dialog);
    const SIZE extent = fonts.TextExtent(spec, TextEncoding::Windows1252, kAlphabet, 52);
    return DialogBaseUnits{(extent.cx / 26 + 1) / 2, fonts.Metrics(spec, TextEncoding::Windows1252).tmHeight};
}

POINT DialogUnitsToPixels(int x, int y, DialogBaseUnits base)
{
    return POINT{MulDiv(x, base.cx, 4), MulDiv(y, base.cy, 8)};
}

RECT DialogItemRect(const DialogItemTemplate& item, DialogBaseUnits base)
{
    const POINT origin = DialogUnitsToPixels(item.x, item.y, base);
    const POINT size = DialogUnitsToPixels(item.cx, item.cy, base);
    return RECT{origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

SIZE DialogChildClientSize(FontEngine& fonts, UINT dialogId, int controlId, DWORD childStyle)
{
    const DialogTemplate* dialog = FindDialogTemplate(dialogId);
    if (!dialog)
        return SIZE{0, 0};
    for (int i = 0; i < dialog->itemCount; ++i) {
        if (dialog->items[i].id != controlId)
            continue;
        const RECT rect = DialogItemRect(dialog->items[i], DialogFontBaseUnits(fonts, *dialog));
        const int border = (childStyle & WS_BORDER) ? 1 : 0;
        return SIZE{rect.right - rect.left - 2 * border, rect.bottom - rect.top - 2 * border};
    }
    return SIZE{0, 0};
}
