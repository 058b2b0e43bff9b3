#pragma once
// Printing over GTK's print operation: the dialog, the printers and the page setup are GTK's; the
// program lays its document out for the page and draws page by page.

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Win32Types.h"
#include "platform/gdi/CDC.h"

// What is printed. The device contexts measure and draw at kPrintLogPixels.
class PrintPages {
public:
    virtual ~PrintPages() = default;
    // Lays the document out for a page's printable area of width x height pixels on dc; returns
    // the number of pages, at least 1.
    virtual int BeginPrinting(CDC* dc, int width, int height) = 0;
    // Draws page (from 0) with the printable area's top left at the device's origin.
    virtual void PrintPage(CDC* dc, int page) = 0;
    // The links of page: each rectangle, as PrintPage drew it, and its target as UTF-8.
    virtual std::vector<std::pair<RECT, std::string>> PrintPageLinks(int page) = 0;
};

// The command Ctrl+P and a Print item send to their window.
constexpr UINT ID_FILE_PRINT = 0xE107;

// The resolution print device contexts report: pixels of 1/96 inch, the screen's, so that a
// document prints at the size it is shown.
constexpr int kPrintLogPixels = 96;

// Shows GTK's print dialog over hWnd's window and prints what it settles on. Returns false with
// the reason when printing failed; cancelling is no failure.
bool RunPrintDialog(HWND hWnd, const char* jobName, PrintPages& pages, std::string& error);
// Prints without a dialog into a PDF at path, on the operation's default page; links stay links.
bool PrintToPdfFile(const std::string& path, PrintPages& pages, std::string& error);
