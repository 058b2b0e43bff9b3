#pragma once
// The file's window's find bar finding in its view: the matches counted in the bar's note,
// a wrap told there, and none.

#include <string>

#include "platform/window/FindBar.h"

class COrvantoView;

class CFindInView : public FindBarOwner {
public:
    // Both must outlive this.
    CFindInView(HWND dialog, COrvantoView& view);
    // Ctrl+F: the bar, its entry focused.
    void Show();
    // F3 and Shift+F3, the bar shown or not; nothing before a text was found.
    void FindAgain(bool backward) override;

    void FindTextChanged(const std::string& utf8) override;
    void FindBarClosed() override;

    // "2 of 3", "No match"; with a wrap, where to.
    static std::string Note(int current, int count, bool wrapped, bool backward);

private:
    void ShowNote(bool wrapped, bool backward);

    HWND dialog_;
    COrvantoView& view_;
    std::string text_;
};
