#include "platform/gdi/FontSelection.h"

#include <utility>

// Only an exception leaves a font here. A device context takes the font before it tells its
// backend, so a backend that fails to record the change has the device's font back all the same.
FontSelection::~FontSelection()
{
    try {
        Release();
    } catch (...) {
    }
}

void FontSelection::Select(std::unique_ptr<CFont> font)
{
    // Owned before it is selected; the previous font dies at the end, no longer selected.
    const std::unique_ptr<CFont> previous = std::exchange(last_, std::move(font));
    CFont* displaced = dc_->SelectObject(last_.get());
    // A font that could not be made displaces nothing.
    if (!deviceFont_)
        deviceFont_ = displaced;
}

void FontSelection::RestoreDeviceFont()
{
    if (deviceFont_)
        dc_->SelectObject(std::exchange(deviceFont_, nullptr));
}

void FontSelection::Release()
{
    // Deleted on the way out, even when selecting the device's font back throws.
    const std::unique_ptr<CFont> last = std::move(last_);
    RestoreDeviceFont();
}
