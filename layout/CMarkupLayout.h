#pragma once

#include <vector>

#include "layout/LayoutAnchor.h"
#include "layout/LayoutMarkup.h"
#include "markup/MarkupFormat.h"
#include "model/CTextStyle.h"
#include "platform/base/CObArray.h"
#include "platform/base/CString.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/Win32Types.h"

class CDC;
class CTextRun;

// The laid-out document: runs owns every run in reading order, links refers to the runs that
// carry a link target, in the same order, and owns nothing.
class CMarkupLayout {
public:
    CMarkupLayout() = default;
    CMarkupLayout(const CMarkupLayout&) = delete;
    CMarkupLayout& operator=(const CMarkupLayout&) = delete;
    virtual ~CMarkupLayout();

    // Replaces the runs (and anchors) by those of markup, its bytes read in encoding by the
    // format's reader, laid out in layoutRect; returns the document height.
    int Layout(CDC* dc, const CString& markup, const CTextStyle& baseStyle, const RECT& layoutRect,
               int defaultAlignment, TextEncoding encoding = TextEncoding::Windows1252,
               MarkupFormat format = MarkupFormat::Markup);
    // Layout, stopped as limit says (see LayoutMarkupUntil); *complete tells whether it was not.
    int LayoutUntil(CDC* dc, const CString& markup, const CTextStyle& baseStyle, const RECT& layoutRect,
                    int defaultAlignment, TextEncoding encoding, MarkupFormat format, const LayoutLimit& limit,
                    bool* complete);
    // Takes over other's runs, links, anchors and encoding, leaving it empty; its own go.
    void Replace(CMarkupLayout& other);
    // Paints every run, its text read in the encoding of the last layout; the hot one in
    // hotColor, underlined as hotUnderline says.
    void Draw(CDC* dc, COLORREF hotColor, BYTE hotUnderline);
    // Finds the first link run, in list order, whose rectangle holds the document point; *hit is
    // only meaningful when it returns true.
    bool HitTest(const POINT& point, CTextRun** hit) const;
    // Makes hotRun (a link run, or null for none) the one hot run; unites the rectangle of every
    // run whose flag changed into *changed and returns whether any did.
    bool SetHotLink(CTextRun* hotRun, RECT* changed);

    // The document pixel a "#name" link scrolls to: the top of the line where the HTML anchor
    // name (an id, or the name of an <a>) stands, the first such anchor in reading order;
    // false when the last layout has none of that name (markup has no anchors).
    bool FindAnchor(const CString& name, int* top) const;

    CObArray runs;
    CObArray links;
    // The HTML anchors of the last layout in reading order.
    std::vector<LayoutAnchor> anchors;
    // What the runs' text and faces are in: the markup's encoding at the last layout.
    TextEncoding encoding = TextEncoding::Windows1252;

private:
    // The run SetHotLink made hot last: the one flag it may have to clear.
    CTextRun* hot_ = nullptr;
};
