#include "app/BrowseHistory.h"

#include <utility>

namespace {

CBrowseHistory::Entry Step(std::vector<CBrowseHistory::Entry>& from, std::vector<CBrowseHistory::Entry>& to,
                           const CString& current, POINT scroll)
{
    CBrowseHistory::Entry next = std::move(from.back());
    from.pop_back();
    to.push_back(CBrowseHistory::Entry{current, scroll});
    return next;
}

}  // namespace

void CBrowseHistory::Leave(const CString& current, POINT scroll)
{
    back_.push_back(Entry{current, scroll});
    forward_.clear();
}

CBrowseHistory::Entry CBrowseHistory::Back(const CString& current, POINT scroll)
{
    return Step(back_, forward_, current, scroll);
}

CBrowseHistory::Entry CBrowseHistory::Forward(const CString& current, POINT scroll)
{
    return Step(forward_, back_, current, scroll);
}

void CBrowseHistory::Undo(const Entry& shown, bool wentBack)
{
    std::vector<Entry>& from = wentBack ? back_ : forward_;
    std::vector<Entry>& to = wentBack ? forward_ : back_;
    if (to.empty())
        return;
    to.pop_back();
    from.push_back(shown);
}
