#include "platform/window/WindowFonts.h"

#include <memory>

#include "platform/device/FontEngine.h"

namespace {

std::unique_ptr<FontEngine> fonts;

}  // namespace

FontEngine& WindowFonts()
{
    if (!fonts)
        fonts = std::make_unique<FontEngine>();
    return *fonts;
}
