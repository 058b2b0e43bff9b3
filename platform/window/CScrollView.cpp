#include "platform/window/CScrollView.h"

#include <algorithm>

#include "platform/gdi/SysColor.h"
#include "platform/window/KeyboardEvents.h"
#include "platform/window/Messages.h"
#include "platform/window/ViewAccessible.h"
#include "platform/window/Window.h"
#include "platform/window/WindowHandle.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

const CSize CScrollView::sizeDefault;

// The GTK side of the view: its scroll bars and their adjustments.
struct CScrollView::Bars {
    explicit Bars(CScrollView& view);
    ~Bars();
    Bars(const Bars&) = delete;
    Bars& operator=(const Bars&) = delete;

    // Recomputes the bars after the document or the client area changed size.
    void Update();
    // Shows or hides the bars outside of any paint, which must not change widget visibility.
    void QueueUpdate();

    CScrollView& view;
    GtkWidget* area = nullptr;
    GtkWidget* horizontal = nullptr;
    GtkWidget* vertical = nullptr;
    GtkAdjustment* hAdjustment = nullptr;
    GtkAdjustment* vAdjustment = nullptr;
    guint pendingUpdate = 0;
    int wheelLine = 0;
    bool positionPending = false;
    POINT pendingPosition{0, 0};
};

namespace {

// Wheel steps move the document by three lines.
constexpr int kWheelLines = 3;

int PreferredWidth(GtkWidget* widget)
{
    int minimum = 0;
    gtk_widget_get_preferred_width(widget, &minimum, nullptr);
    return minimum;
}

int PreferredHeight(GtkWidget* widget)
{
    int minimum = 0;
    gtk_widget_get_preferred_height(widget, &minimum, nullptr);
    return minimum;
}

// The room a bar takes once shown. A hidden one asks for none, so a bar of the same kind that
// belongs to no window is measured instead: showing the view's own would change it mid-paint.
int ShownBreadth(GtkWidget* bar)
{
    const GtkOrientation orientation = gtk_orientable_get_orientation(GTK_ORIENTABLE(bar));
    const auto breadth = [orientation](GtkWidget* widget) {
        return orientation == GTK_ORIENTATION_VERTICAL ? PreferredWidth(widget) : PreferredHeight(widget);
    };
    if (gtk_widget_get_visible(bar))
        return breadth(bar);
    GtkWidget* probe = GTK_WIDGET(g_object_ref_sink(gtk_scrollbar_new(orientation, nullptr)));
    gtk_widget_show(probe);
    const int size = breadth(probe);
    gtk_widget_destroy(probe);
    g_object_unref(probe);
    return size;
}

void Configure(GtkAdjustment* adjustment, int total, int page)
{
    const double value = std::clamp(gtk_adjustment_get_value(adjustment), 0.0, std::max(0.0, double(total - page)));
    const double pageStep = std::max(1, total / 10);
    const double lineStep = std::max(1.0, pageStep / 10);
    gtk_adjustment_configure(adjustment, value, 0, std::max(total, page), lineStep, pageStep, page);
}

// A thin black frame, as WS_BORDER draws it.
void AddBorder(GtkWidget* widget)
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, "* { border: 1px solid #000000; }", -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

}  // namespace

CScrollView::Bars::Bars(CScrollView& owner) : view(owner) {}

CScrollView::Bars::~Bars()
{
    if (pendingUpdate)
        g_source_remove(pendingUpdate);
    for (GtkAdjustment* adjustment : {hAdjustment, vAdjustment}) {
        if (!adjustment)
            continue;
        g_signal_handlers_disconnect_by_data(adjustment, this);
        g_object_unref(adjustment);
    }
}

void CScrollView::Bars::Update()
{
    if (!gtk_widget_get_realized(area))
        return;
    const bool verticalShown = gtk_widget_get_visible(vertical);
    const bool horizontalShown = gtk_widget_get_visible(horizontal);
    const int barWidth = PreferredWidth(vertical);
    const int barHeight = PreferredHeight(horizontal);
    const int width = gtk_widget_get_allocated_width(area) + (verticalShown ? barWidth : 0);
    const int height = gtk_widget_get_allocated_height(area) + (horizontalShown ? barHeight : 0);
    const SIZE total = view.totalSize;
    bool needVertical = total.cy > height;
    const bool needHorizontal = total.cx > width - (needVertical ? barWidth : 0);
    if (needHorizontal && !needVertical)
        needVertical = total.cy > height - barHeight;
    gtk_widget_set_visible(vertical, needVertical);
    gtk_widget_set_visible(horizontal, needHorizontal);
    Configure(hAdjustment, total.cx, width - (needVertical ? barWidth : 0));
    Configure(vAdjustment, total.cy, height - (needHorizontal ? barHeight : 0));
    if (positionPending) {
        positionPending = false;
        gtk_adjustment_set_value(hAdjustment, pendingPosition.x);
        gtk_adjustment_set_value(vAdjustment, pendingPosition.y);
    }
}

void CScrollView::Bars::QueueUpdate()
{
    if (pendingUpdate)
        return;
    pendingUpdate = g_idle_add(
        [](gpointer data) -> gboolean {
            auto* bars = static_cast<Bars*>(data);
            bars->pendingUpdate = 0;
            bars->Update();
            return G_SOURCE_REMOVE;
        },
        this);
}

CScrollView::CScrollView() = default;

CScrollView::~CScrollView() = default;

void CScrollView::SetScrollSizes(int /*mapMode*/, SIZE total, const SIZE& /*page*/, const SIZE& /*line*/)
{
    totalSize = CSize(std::max(0, static_cast<int>(total.cx)), std::max(0, static_cast<int>(total.cy)));
    if (bars_)
        bars_->QueueUpdate();
}

CPoint CScrollView::GetScrollPosition() const
{
    return scrollPosition;
}

BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& barSizes) const
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    size = CSize(client.right, client.bottom);
    barSizes = CSize(0, 0);
    if (!bars_)
        return FALSE;
    barSizes = CSize(ShownBreadth(bars_->vertical), ShownBreadth(bars_->horizontal));
    if (gtk_widget_get_realized(bars_->area)) {
        if (gtk_widget_get_visible(bars_->vertical))
            size.cx += barSizes.cx;
        if (gtk_widget_get_visible(bars_->horizontal))
            size.cy += barSizes.cy;
    }
    return size.cx > barSizes.cx && size.cy > barSizes.cy;
}

void CScrollView::ScrollToPosition(POINT position)
{
    if (!bars_)
        return;
    // The adjustments keep the position inside the document.
    gtk_adjustment_set_value(bars_->hAdjustment, position.x);
    gtk_adjustment_set_value(bars_->vAdjustment, position.y);
}

void CScrollView::SetWheelLine(int pixels)
{
    if (bars_)
        bars_->wheelLine = std::max(0, pixels);
}

void CScrollView::ScrollToPositionWhenSized(POINT position)
{
    if (!bars_)
        return;
    bars_->positionPending = true;
    bars_->pendingPosition = position;
    bars_->QueueUpdate();
}

void CScrollView::OnPrepareDC(CDC* dc)
{
    CView::OnPrepareDC(dc);
    dc->SetViewportOrg(-scrollPosition.x, -scrollPosition.y);
}

void CScrollView::BuildWindow(HWND hWnd)
{
    bars_ = std::make_unique<Bars>(*this);
    Bars& bars = *bars_;
    bars.hAdjustment = GTK_ADJUSTMENT(g_object_ref_sink(gtk_adjustment_new(0, 0, 0, 1, 1, 0)));
    bars.vAdjustment = GTK_ADJUSTMENT(g_object_ref_sink(gtk_adjustment_new(0, 0, 0, 1, 1, 0)));
    bars.area = NewViewArea(hWnd);
    gtk_widget_set_hexpand(bars.area, TRUE);
    gtk_widget_set_vexpand(bars.area, TRUE);
    bars.horizontal = gtk_scrollbar_new(GTK_ORIENTATION_HORIZONTAL, bars.hAdjustment);
    bars.vertical = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, bars.vAdjustment);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_attach(GTK_GRID(grid), bars.area, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), bars.vertical, 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), bars.horizontal, 0, 1, 1, 1);
    if (hWnd->style & WS_BORDER)
        AddBorder(grid);
    gtk_widget_show(bars.area);

    hWnd->widget = grid;
    hWnd->client = bars.area;
    hWnd->erases = true;
    hWnd->background = GetSysColor(COLOR_WINDOW);
    ConnectClientEvents(hWnd);
    ConnectKeyboardEvents(hWnd);

    gtk_widget_add_events(bars.area, GDK_SCROLL_MASK);
    g_signal_connect(bars.area, "size-allocate", G_CALLBACK(+[](GtkWidget*, GdkRectangle*, gpointer data) {
                         static_cast<Bars*>(data)->QueueUpdate();
                     }),
                     &bars);
    g_signal_connect(bars.area, "scroll-event", G_CALLBACK(+[](GtkWidget*, GdkEventScroll* event, gpointer data) {
                         auto* self = static_cast<Bars*>(data);
                         // With Control the view may zoom instead; it says so by a nonzero result.
                         if ((event->state & GDK_CONTROL_MASK) &&
                             (event->direction == GDK_SCROLL_UP || event->direction == GDK_SCROLL_DOWN)) {
                             const short delta = event->direction == GDK_SCROLL_UP ? WHEEL_DELTA : -WHEEL_DELTA;
                             const auto wParam = static_cast<WPARAM>(MAKELPARAM(static_cast<WORD>(MK_CONTROL), static_cast<WORD>(delta)));
                             const LPARAM lParam = MAKELPARAM(static_cast<WORD>(static_cast<short>(event->x_root)),
                                                              static_cast<WORD>(static_cast<short>(event->y_root)));
                             if (SendMessageA(self->view.m_hWnd, WM_MOUSEWHEEL, wParam, lParam))
                                 return TRUE;
                         }
                         GtkAdjustment* adjustment = self->vAdjustment;
                         const double line =
                             self->wheelLine > 0 ? self->wheelLine : gtk_adjustment_get_step_increment(adjustment);
                         const double step = line * kWheelLines;
                         double delta = 0;
                         if (event->direction == GDK_SCROLL_UP)
                             delta = -step;
                         else if (event->direction == GDK_SCROLL_DOWN)
                             delta = step;
                         else if (event->direction == GDK_SCROLL_SMOOTH)
                             delta = event->delta_y * step;
                         gtk_adjustment_set_value(adjustment, gtk_adjustment_get_value(adjustment) + delta);
                         return TRUE;
                     }),
                     &bars);
    for (GtkAdjustment* adjustment : {bars.hAdjustment, bars.vAdjustment}) {
        g_signal_connect(adjustment, "value-changed", G_CALLBACK(+[](GtkAdjustment*, gpointer data) {
                             auto* self = static_cast<Bars*>(data);
                             self->view.scrollPosition =
                                 CPoint(static_cast<int>(gtk_adjustment_get_value(self->hAdjustment)),
                                        static_cast<int>(gtk_adjustment_get_value(self->vAdjustment)));
                             gtk_widget_queue_draw(self->area);
                         }),
                         &bars);
    }
}

void CScrollView::PostNcDestroy()
{
    bars_.reset();
    CView::PostNcDestroy();
}
