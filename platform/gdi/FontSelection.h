#pragma once
// The fonts a device context is given one after another, as layout selects one for each piece
// and painting one for each run.

#include <memory>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

// Owns the font it selected last. A font is deleted only once another is selected in its place,
// and the font the device had comes back before the last one is deleted: at Release, or on
// leaving scope when an exception ends the work early.
class FontSelection {
public:
    explicit FontSelection(CDC* dc) : dc_(dc) {}
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;
    ~FontSelection();

    // Selects font, taking it over, then deletes the font selected here before.
    void Select(std::unique_ptr<CFont> font);
    // Gives the device the font it had before the first Select; the last font lives on.
    void RestoreDeviceFont();
    // RestoreDeviceFont, then deletes the last font.
    void Release();
    bool HoldsFont() const { return last_ != nullptr; }

private:
    CDC* dc_;
    std::unique_ptr<CFont> last_;
    // What the first Select displaced; null while nothing was displaced.
    CFont* deviceFont_ = nullptr;
};
