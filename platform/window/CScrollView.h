#pragma once
// MFC's scroll view: a client area of fixed size in front of a larger document, with scroll bars
// that appear when the document does not fit. The view paints in document coordinates.

#include <memory>

#include "platform/base/CPoint.h"
#include "platform/window/CView.h"

constexpr int MM_TEXT = 1;

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)

public:
    // Page and line steps derived from the document size.
    static const CSize sizeDefault;

    // Only MM_TEXT, one unit a pixel. The steps are a tenth of the document and of a page.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
    // The document point shown at the client area's top-left corner.
    CPoint GetScrollPosition() const;
    // Shows the document point at the client area's top-left corner, as far as the document
    // reaches.
    void ScrollToPosition(POINT position);
    // Shifts the device origin by the scroll position.
    void OnPrepareDC(CDC* dc) override;
    // size: the client area as it is without scroll bars; barSizes: the vertical bar's width and
    // the horizontal bar's height. False when the bars would leave no room.
    BOOL GetTrueClientSize(CSize& size, CSize& barSizes) const;
    // Wheel steps of three lines of pixels each; 0, the default, keeps them three line steps.
    void SetWheelLine(int pixels);
    // ScrollToPosition once the bars have taken the size last set, which they do when idle.
    void ScrollToPositionWhenSized(POINT position);

protected:
    CScrollView();
    ~CScrollView() override;

    void BuildWindow(HWND hWnd) override;
    void PostNcDestroy() override;

    CPoint scrollPosition;
    CSize totalSize;

private:
    struct Bars;
    friend struct Bars;
    std::unique_ptr<Bars> bars_;
};
