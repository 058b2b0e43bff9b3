#pragma once
// The main dialog's view: the markup it is given, the style it is created with and its client
// size, which the program and orvanto-render share.

#include "platform/base/Win32Types.h"
#include "platform/resources/WindowStyles.h"

class FontEngine;

// The markup the main dialog gives its view.
extern const char kDemoMarkup[];

// The style the main dialog creates its view with; a tab stop after the dialog's buttons.
constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
static_assert(kViewStyle == 0x50810000);

// The client size the main dialog gives its view, computed from the dialog template alone, so
// it needs no display: the placeholder's rectangle less the view's border.
SIZE MainViewClientSize(FontEngine& fonts);
