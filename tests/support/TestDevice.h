#pragma once
// A recording device context with a font of its own selected, as a view's paint context has.

#include <string>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "tests/support/RecordingBackend.h"

class TestDevice {
public:
    explicit TestDevice(int logPixelsY = 72);

    // The device's calls and the font events since construction, one token each, space
    // separated: "+n" font n created (n counts the creations from 0), "Sn" font n
    // selected ("S*" the device's own font), "-n" font n deleted ("-n!" when it was selected,
    // so the deletion failed), "C#bbggrr" text colour set, "Mn" background mode n, "D'text'"
    // text drawn, "F" rectangle filled.
    std::string Protocol() const;
    // Forgets the calls and fonts recorded so far.
    void Restart();

    RecordingBackend backend;
    CFont ownFont;
    CDC dc;
    FontWatch watch{&backend.calls};
};
