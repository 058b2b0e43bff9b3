#pragma once
// Where the pointer is and which cursor it shows. The display's pointer unless a test puts a
// device of its own in its place.

#include "platform/base/Win32Types.h"

struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;

class PointerDevice {
public:
    virtual ~PointerDevice() = default;
    // Screen pixels.
    virtual POINT Position() = 0;
    // Shows the cursor over the window under the pointer.
    virtual void Show(HCURSOR cursor) = 0;
};

// Installs the device (null restores the display's pointer); returns the one installed before.
PointerDevice* SetPointerDevice(PointerDevice* device);
