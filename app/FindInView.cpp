#include "app/FindInView.h"

#include "platform/window/Keyboard.h"
#include "view/COrvantoView.h"

CFindInView::CFindInView(HWND dialog, COrvantoView& view) : dialog_(dialog), view_(view)
{
    CreateFindBar(dialog_, this);
}

void CFindInView::Show()
{
    ShowFindBar(dialog_);
    // The text still in the entry is found again: its matches went with the bar.
    if (!text_.empty() && view_.FindCount() == 0)
        FindTextChanged(text_);
}

std::string CFindInView::Note(int current, int count, bool wrapped, bool backward)
{
    if (count == 0)
        return "No match";
    std::string note = std::to_string(current) + " of " + std::to_string(count);
    if (wrapped)
        note += backward ? ", wrapped to the bottom" : ", wrapped to the top";
    return note;
}

void CFindInView::ShowNote(bool wrapped, bool backward)
{
    SetFindBarNote(dialog_, text_.empty() ? "" : Note(view_.FindCurrent(), view_.FindCount(), wrapped, backward).c_str());
}

void CFindInView::FindTextChanged(const std::string& utf8)
{
    text_ = utf8;
    view_.FindText(utf8);
    ShowNote(false, false);
}

void CFindInView::FindAgain(bool backward)
{
    if (text_.empty())
        return;
    if (view_.FindCount() == 0 && !IsFindBarShown(dialog_)) {
        Show();
        return;
    }
    const bool wrapped = view_.FindNext(backward);
    ShowNote(wrapped, backward);
}

void CFindInView::FindBarClosed()
{
    view_.ClearFind();
    SetFindBarNote(dialog_, "");
    ::SetFocus(view_.m_hWnd);
}
