#pragma once
// Inside the window layer: the font engine behind every window of the program, so matched
// faces and loaded glyphs are shared between them.

class FontEngine;

FontEngine& WindowFonts();
