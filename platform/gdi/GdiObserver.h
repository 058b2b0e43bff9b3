#pragma once
// Lets a test watch the life of logical fonts across all device contexts.

#include "platform/gdi/GdiTypes.h"

class GdiObserver {
public:
    virtual ~GdiObserver() = default;
    virtual void FontCreated(HFONT font) = 0;
    // selected: the font was selected into a device context, so it was not deleted.
    virtual void FontDeleted(HFONT font, bool selected) = 0;
};

// Installs the observer (null removes it); returns the one installed before.
GdiObserver* SetGdiObserver(GdiObserver* observer);
