#pragma once

#include "platform/base/Win32Types.h"

class FontEngine;

// The client size the main dialog gives its view, computed from the dialog template alone, so
// it needs no display: the placeholder's rectangle less the view's border.
SIZE MainViewClientSize(FontEngine& fonts);
