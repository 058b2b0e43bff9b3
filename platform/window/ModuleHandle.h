#pragma once
// Inside the window layer: what a module handle holds.

#include <map>
#include <memory>
#include <vector>

#include "platform/window/IconHandle.h"

struct HINSTANCE__ {
    HINSTANCE__() = default;
    HINSTANCE__(const HINSTANCE__&) = delete;
    HINSTANCE__& operator=(const HINSTANCE__&) = delete;
    ~HINSTANCE__();

    int references = 0;
    // Cursors loaded from the module, released with it.
    std::vector<std::unique_ptr<HICON__>> cursors;
    // Icons loaded from the module, by group id; shared, they live with the program.
    std::map<unsigned, std::unique_ptr<HICON__>> icons;
};

typedef HINSTANCE__* HINSTANCE;

// The system's help program, whose cursor 106 is the hand.
HINSTANCE HelpProgramModule();
