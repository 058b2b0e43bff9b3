#pragma once
// Text for other programs: the clipboard (Ctrl+C) and the X primary selection (what is selected
// now, pasted with the middle button).

#include <string>

// Puts UTF-8 text on the clipboard (the one Ctrl+V pastes from).
void CopyTextToClipboard(const std::string& utf8);
// Offers UTF-8 text as the primary selection.
void OfferPrimarySelection(const std::string& utf8);
