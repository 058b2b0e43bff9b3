#include "orvanto/OrvantoMarkupView.h"

#include <math.h>

#include "gtk/FocusFrame.h"
#include "gtk/MarkupDocument.h"
#include "gtk/MarkupViewAccessible.h"
#include "gtk/OpenLinkTarget.h"

struct _OrvantoMarkupView {
    GtkWidget parent;
    MarkupDocument* document;
    /* Measures sizes for the toolkit without touching the shown layout; made when first asked. */
    MarkupDocument* measuring;
    /* The last height measured and the width it was for, and the unwrapped width; -1 unknown. */
    int measured_for_width;
    int measured_height;
    int natural_width;
    gchar* markup;
    /* What relative targets resolve against; NULL leaves them as they are written. */
    gchar* base_uri;
    OrvantoMarkupViewFormat format;
    GdkRGBA hot_color;
    GtkAdjustment* adjustments[2]; /* horizontal, vertical */
    GtkScrollablePolicy policies[2];
    /* The view size the runs were laid out for; -1 until the next allocation lays them out. */
    int laid_out_width;
    int laid_out_height;
    int document_height;
    gboolean over_link;
    /* The link the keyboard is on, -1 for the view itself; kept while the focus is away. The
     * one shown focused, -1 for none, as screen readers were told. */
    int focused_link;
    int shown_link;
    /* Where the caret stands in the document's text; drawn only while caret browsing, which F7
     * turns on and off, with the arrow keys then moving it. */
    int caret;
    gboolean caret_browsing;
    /* Selecting: whether the user may, the selection (anchor where it began, end where it was
     * moved to, in characters of the text), and a press of the first button still held: the
     * link it was on, to open when it ends without a drag, and where it was. */
    gboolean selectable;
    int selection_anchor;
    int selection_end;
    gboolean pressed;
    gboolean dragged;
    gchar* pressed_link;
    double press_x;
    double press_y;
};

enum {
    PROP_0,
    PROP_MARKUP,
    PROP_FORMAT,
    PROP_HOT_COLOR,
    PROP_BASE_URI,
    PROP_HADJUSTMENT,
    PROP_VADJUSTMENT,
    PROP_HSCROLL_POLICY,
    PROP_VSCROLL_POLICY,
    PROP_SELECTABLE,
};

enum { ACTIVATE_LINK, SIGNAL_COUNT };
static guint signals[SIGNAL_COUNT];

G_DEFINE_TYPE_WITH_CODE(OrvantoMarkupView, orvanto_markup_view, GTK_TYPE_WIDGET,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_SCROLLABLE, NULL))

static void select_range(OrvantoMarkupView* view, int anchor, int end);
static void scroll_to(OrvantoMarkupView* view, double value);

static double scroll_offset(OrvantoMarkupView* view, int axis)
{
    return view->adjustments[axis] ? gtk_adjustment_get_value(view->adjustments[axis]) : 0;
}

static void update_adjustments(OrvantoMarkupView* view)
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(GTK_WIDGET(view), &allocation);
    const double pages[2] = {allocation.width, allocation.height};
    const double uppers[2] = {allocation.width, MAX(view->document_height, allocation.height)};
    for (int axis = 0; axis < 2; ++axis) {
        GtkAdjustment* adjustment = view->adjustments[axis];
        if (!adjustment)
            continue;
        const double value = CLAMP(gtk_adjustment_get_value(adjustment), 0, uppers[axis] - pages[axis]);
        gtk_adjustment_configure(adjustment, value, 0, uppers[axis], pages[axis] * 0.1, pages[axis] * 0.9,
                                 pages[axis]);
    }
}

static int screen_dpi(OrvantoMarkupView* view)
{
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(view));
    const double resolution = screen ? gdk_screen_get_resolution(screen) : -1;
    return resolution > 0 ? (int)(resolution + 0.5) : 96;
}

static MarkupDocument* measuring(OrvantoMarkupView* view)
{
    if (!view->measuring) {
        view->measuring = markup_document_new();
        markup_document_set_html(view->measuring, view->format == ORVANTO_MARKUP_VIEW_FORMAT_HTML);
        markup_document_set_markup(view->measuring, view->markup);
    }
    return view->measuring;
}

/* Shows the focused link, or none without the focus, and tells screen readers when it changed. */
static void show_focus(OrvantoMarkupView* view)
{
    const int shown = gtk_widget_has_focus(GTK_WIDGET(view)) ? view->focused_link : -1;
    markup_document_focus_link(view->document, shown);
    gtk_widget_queue_draw(GTK_WIDGET(view));
    if (shown == view->shown_link)
        return;
    view->shown_link = shown;
    markup_view_accessible_focus_link(gtk_widget_get_accessible(GTK_WIDGET(view)), shown);
}

static void lay_out(OrvantoMarkupView* view, int width, int height)
{
    view->document_height = markup_document_layout(view->document, width, height, screen_dpi(view));
    view->laid_out_width = width;
    view->laid_out_height = height;
    view->over_link = FALSE;
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view));
    if (window && gtk_widget_get_realized(GTK_WIDGET(view)))
        gdk_window_set_cursor(window, NULL);
    update_adjustments(view);
    /* A layout of the same text keeps the selection's characters. */
    GdkRectangle changed;
    markup_document_select(view->document, view->selection_anchor, view->selection_end, &changed);
    show_focus(view);
    view->caret = 0;
    markup_view_accessible_replaced(gtk_widget_get_accessible(GTK_WIDGET(view)));
}

static void adjustment_changed(GtkAdjustment* adjustment, OrvantoMarkupView* view)
{
    (void)adjustment;
    gtk_widget_queue_draw(GTK_WIDGET(view));
}

static void set_adjustment(OrvantoMarkupView* view, int axis, GtkAdjustment* adjustment)
{
    if (adjustment && adjustment == view->adjustments[axis])
        return;
    if (view->adjustments[axis]) {
        g_signal_handlers_disconnect_by_data(view->adjustments[axis], view);
        g_object_unref(view->adjustments[axis]);
    }
    if (!adjustment)
        adjustment = gtk_adjustment_new(0, 0, 0, 0, 0, 0);
    view->adjustments[axis] = g_object_ref_sink(adjustment);
    g_signal_connect(adjustment, "value-changed", G_CALLBACK(adjustment_changed), view);
    update_adjustments(view);
    g_object_notify(G_OBJECT(view), axis == 0 ? "hadjustment" : "vadjustment");
}

GType orvanto_markup_view_format_get_type(void)
{
    static gsize type = 0;
    if (g_once_init_enter(&type)) {
        static const GEnumValue values[] = {
            {ORVANTO_MARKUP_VIEW_FORMAT_MARKUP, "ORVANTO_MARKUP_VIEW_FORMAT_MARKUP", "markup"},
            {ORVANTO_MARKUP_VIEW_FORMAT_HTML, "ORVANTO_MARKUP_VIEW_FORMAT_HTML", "html"},
            {0, NULL, NULL},
        };
        g_once_init_leave(&type, g_enum_register_static("OrvantoMarkupViewFormat", values));
    }
    return type;
}

/* The documents were given new markup or a new format: sizes, links and the layout are stale. */
static void markup_changed(OrvantoMarkupView* view)
{
    view->measured_for_width = -1;
    view->natural_width = -1;
    view->focused_link = -1;
    view->selection_anchor = view->selection_end = 0;
    if (view->laid_out_width >= 0)
        lay_out(view, view->laid_out_width, view->laid_out_height);
    else
        show_focus(view);
}

/**
 * orvanto_markup_view_set_markup:
 * @view: the view
 * @markup: (nullable): the markup to show, UTF-8; %NULL shows nothing
 *
 * Shows other markup, laid out again at the view's width.
 */
void orvanto_markup_view_set_markup(OrvantoMarkupView* view, const gchar* markup)
{
    g_return_if_fail(ORVANTO_IS_MARKUP_VIEW(view));
    if (g_strcmp0(view->markup, markup ? markup : "") == 0)
        return;
    g_free(view->markup);
    view->markup = g_strdup(markup ? markup : "");
    markup_document_set_markup(view->document, view->markup);
    if (view->measuring)
        markup_document_set_markup(view->measuring, view->markup);
    markup_changed(view);
    gtk_widget_queue_resize(GTK_WIDGET(view));
    g_object_notify(G_OBJECT(view), "markup");
}

/**
 * orvanto_markup_view_set_format:
 * @view: the view
 * @format: how the markup is read
 *
 * Reads the markup shown as Orvanto markup or as HTML, and lays it out again.
 */
void orvanto_markup_view_set_format(OrvantoMarkupView* view, OrvantoMarkupViewFormat format)
{
    g_return_if_fail(ORVANTO_IS_MARKUP_VIEW(view));
    g_return_if_fail(format == ORVANTO_MARKUP_VIEW_FORMAT_MARKUP || format == ORVANTO_MARKUP_VIEW_FORMAT_HTML);
    if (view->format == format)
        return;
    view->format = format;
    const gboolean html = format == ORVANTO_MARKUP_VIEW_FORMAT_HTML;
    markup_document_set_html(view->document, html);
    if (view->measuring)
        markup_document_set_html(view->measuring, html);
    markup_changed(view);
    gtk_widget_queue_resize(GTK_WIDGET(view));
    g_object_notify(G_OBJECT(view), "format");
}

/**
 * orvanto_markup_view_get_format:
 * @view: the view
 *
 * Returns: how the markup is read
 */
OrvantoMarkupViewFormat orvanto_markup_view_get_format(OrvantoMarkupView* view)
{
    g_return_val_if_fail(ORVANTO_IS_MARKUP_VIEW(view), ORVANTO_MARKUP_VIEW_FORMAT_MARKUP);
    return view->format;
}

/**
 * orvanto_markup_view_get_markup:
 * @view: the view
 *
 * Returns: (transfer none): the markup shown, owned by the view
 */
const gchar* orvanto_markup_view_get_markup(OrvantoMarkupView* view)
{
    g_return_val_if_fail(ORVANTO_IS_MARKUP_VIEW(view), NULL);
    return view->markup;
}

/**
 * orvanto_markup_view_set_hot_color:
 * @view: the view
 * @color: the colour of the link under the pointer and of the focused link
 */
void orvanto_markup_view_set_hot_color(OrvantoMarkupView* view, const GdkRGBA* color)
{
    g_return_if_fail(ORVANTO_IS_MARKUP_VIEW(view) && color != NULL);
    if (gdk_rgba_equal(&view->hot_color, color))
        return;
    view->hot_color = *color;
    gtk_widget_queue_draw(GTK_WIDGET(view));
    g_object_notify(G_OBJECT(view), "hot-color");
}

/**
 * orvanto_markup_view_set_base_uri:
 * @view: the view
 * @base_uri: (nullable): what relative link targets resolve against; %NULL or "" for none
 */
void orvanto_markup_view_set_base_uri(OrvantoMarkupView* view, const gchar* base_uri)
{
    g_return_if_fail(ORVANTO_IS_MARKUP_VIEW(view));
    if (g_strcmp0(view->base_uri, base_uri) == 0)
        return;
    g_free(view->base_uri);
    view->base_uri = g_strdup(base_uri);
    g_object_notify(G_OBJECT(view), "base-uri");
}

/**
 * orvanto_markup_view_get_base_uri:
 * @view: the view
 *
 * Returns: (transfer none) (nullable): the URI relative link targets resolve against
 */
const gchar* orvanto_markup_view_get_base_uri(OrvantoMarkupView* view)
{
    g_return_val_if_fail(ORVANTO_IS_MARKUP_VIEW(view), NULL);
    return view->base_uri;
}

/**
 * orvanto_markup_view_get_hot_color:
 * @view: the view
 * @color: (out caller-allocates): filled with the colour of the hot link
 */
void orvanto_markup_view_get_hot_color(OrvantoMarkupView* view, GdkRGBA* color)
{
    g_return_if_fail(ORVANTO_IS_MARKUP_VIEW(view) && color != NULL);
    *color = view->hot_color;
}

/**
 * orvanto_markup_view_set_selectable:
 * @view: the view
 * @selectable: whether the text may be selected and copied
 */
void orvanto_markup_view_set_selectable(OrvantoMarkupView* view, gboolean selectable)
{
    g_return_if_fail(ORVANTO_IS_MARKUP_VIEW(view));
    selectable = selectable != FALSE;
    if (view->selectable == selectable)
        return;
    view->selectable = selectable;
    if (!selectable)
        select_range(view, 0, 0);
    g_object_notify(G_OBJECT(view), "selectable");
}

/**
 * orvanto_markup_view_get_selectable:
 * @view: the view
 *
 * Returns: whether the text may be selected and copied
 */
gboolean orvanto_markup_view_get_selectable(OrvantoMarkupView* view)
{
    g_return_val_if_fail(ORVANTO_IS_MARKUP_VIEW(view), FALSE);
    return view->selectable;
}

/**
 * orvanto_markup_view_select_range:
 * @view: the view
 * @start: where the selection begins, in characters of the text
 * @end: where it ends
 */
void orvanto_markup_view_select_range(OrvantoMarkupView* view, int start, int end)
{
    g_return_if_fail(ORVANTO_IS_MARKUP_VIEW(view));
    const int length = (int)g_utf8_strlen(markup_document_text(view->document), -1);
    select_range(view, CLAMP(start, 0, length), CLAMP(end, 0, length));
}

/**
 * orvanto_markup_view_get_selection:
 * @view: the view
 * @start: (out) (optional): the selection's first character
 * @end: (out) (optional): the character after its last
 *
 * Returns: whether anything is selected
 */
gboolean orvanto_markup_view_get_selection(OrvantoMarkupView* view, int* start, int* end)
{
    g_return_val_if_fail(ORVANTO_IS_MARKUP_VIEW(view), FALSE);
    if (start)
        *start = MIN(view->selection_anchor, view->selection_end);
    if (end)
        *end = MAX(view->selection_anchor, view->selection_end);
    return view->selection_anchor != view->selection_end;
}

/**
 * orvanto_markup_view_get_selected_text:
 * @view: the view
 *
 * Returns: (transfer full): the selected text in UTF-8, empty when nothing is selected
 */
gchar* orvanto_markup_view_get_selected_text(OrvantoMarkupView* view)
{
    g_return_val_if_fail(ORVANTO_IS_MARKUP_VIEW(view), NULL);
    return markup_document_text_in(view->document, view->selection_anchor, view->selection_end);
}

/**
 * orvanto_markup_view_copy_selection:
 * @view: the view
 *
 * Puts the selected text on the clipboard.
 */
void orvanto_markup_view_copy_selection(OrvantoMarkupView* view)
{
    g_return_if_fail(ORVANTO_IS_MARKUP_VIEW(view));
    if (view->selection_anchor == view->selection_end)
        return;
    gchar* text = orvanto_markup_view_get_selected_text(view);
    gtk_clipboard_set_text(gtk_widget_get_clipboard(GTK_WIDGET(view), GDK_SELECTION_CLIPBOARD), text, -1);
    g_free(text);
}

/**
 * orvanto_markup_view_find:
 * @view: the view
 * @text: what to find, matched by Unicode case folding
 * @backward: whether to look before the selection rather than after it
 *
 * Selects the next match and scrolls it into view.
 *
 * Returns: whether a match was found
 */
gboolean orvanto_markup_view_find(OrvantoMarkupView* view, const gchar* text, gboolean backward)
{
    g_return_val_if_fail(ORVANTO_IS_MARKUP_VIEW(view), FALSE);
    const int first = MIN(view->selection_anchor, view->selection_end);
    const int from = backward ? first : (view->selection_anchor == view->selection_end ? first : first + 1);
    int start = 0, end = 0;
    if (!markup_document_find(view->document, text, from, backward, &start, &end))
        return FALSE;
    select_range(view, start, end);
    /* The match into view, as little scrolled as may be. */
    GtkAdjustment* vertical = view->adjustments[1];
    const GdkRectangle bounds = markup_document_range_bounds(view->document, start, end);
    if (vertical && bounds.height > 0) {
        const double page = gtk_adjustment_get_page_size(vertical);
        const double value = gtk_adjustment_get_value(vertical);
        if (bounds.y < value)
            scroll_to(view, bounds.y);
        else if (bounds.y + bounds.height > value + page)
            scroll_to(view, bounds.y + bounds.height - page);
    }
    return TRUE;
}

/**
 * orvanto_markup_view_new:
 * @markup: (nullable): the markup to show, UTF-8
 *
 * Returns: (transfer none): a new view, floating as GTK's widgets are
 */
GtkWidget* orvanto_markup_view_new(const gchar* markup)
{
    return g_object_new(ORVANTO_TYPE_MARKUP_VIEW, "markup", markup, NULL);
}

static void orvanto_markup_view_set_property(GObject* object, guint id, const GValue* value, GParamSpec* spec)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(object);
    switch (id) {
    case PROP_MARKUP:
        orvanto_markup_view_set_markup(view, g_value_get_string(value));
        break;
    case PROP_BASE_URI:
        orvanto_markup_view_set_base_uri(view, g_value_get_string(value));
        break;
    case PROP_FORMAT:
        orvanto_markup_view_set_format(view, g_value_get_enum(value));
        break;
    case PROP_HOT_COLOR:
        if (g_value_get_boxed(value))
            orvanto_markup_view_set_hot_color(view, g_value_get_boxed(value));
        break;
    case PROP_SELECTABLE:
        orvanto_markup_view_set_selectable(view, g_value_get_boolean(value));
        break;
    case PROP_HADJUSTMENT:
    case PROP_VADJUSTMENT:
        set_adjustment(view, id == PROP_HADJUSTMENT ? 0 : 1, g_value_get_object(value));
        break;
    case PROP_HSCROLL_POLICY:
    case PROP_VSCROLL_POLICY: {
        const int axis = id == PROP_HSCROLL_POLICY ? 0 : 1;
        if (view->policies[axis] != (GtkScrollablePolicy)g_value_get_enum(value)) {
            view->policies[axis] = g_value_get_enum(value);
            gtk_widget_queue_resize(GTK_WIDGET(view));
            g_object_notify_by_pspec(object, spec);
        }
        break;
    }
    default:
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
    }
}

static void orvanto_markup_view_get_property(GObject* object, guint id, GValue* value, GParamSpec* spec)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(object);
    switch (id) {
    case PROP_MARKUP:
        g_value_set_string(value, view->markup);
        break;
    case PROP_FORMAT:
        g_value_set_enum(value, view->format);
        break;
    case PROP_HOT_COLOR:
        g_value_set_boxed(value, &view->hot_color);
        break;
    case PROP_BASE_URI:
        g_value_set_string(value, view->base_uri);
        break;
    case PROP_SELECTABLE:
        g_value_set_boolean(value, view->selectable);
        break;
    case PROP_HADJUSTMENT:
    case PROP_VADJUSTMENT:
        g_value_set_object(value, view->adjustments[id == PROP_HADJUSTMENT ? 0 : 1]);
        break;
    case PROP_HSCROLL_POLICY:
    case PROP_VSCROLL_POLICY:
        g_value_set_enum(value, view->policies[id == PROP_HSCROLL_POLICY ? 0 : 1]);
        break;
    default:
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
    }
}

static void orvanto_markup_view_realize(GtkWidget* widget)
{
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    GdkWindowAttr attributes = {0};
    attributes.window_type = GDK_WINDOW_CHILD;
    attributes.x = allocation.x;
    attributes.y = allocation.y;
    attributes.width = allocation.width;
    attributes.height = allocation.height;
    attributes.wclass = GDK_INPUT_OUTPUT;
    attributes.visual = gtk_widget_get_visual(widget);
    attributes.event_mask = gtk_widget_get_events(widget) | GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK |
                            GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_LEAVE_NOTIFY_MASK;
    GdkWindow* window = gdk_window_new(gtk_widget_get_parent_window(widget), &attributes,
                                       GDK_WA_X | GDK_WA_Y | GDK_WA_VISUAL);
    gtk_widget_register_window(widget, window);
    gtk_widget_set_window(widget, window);
    gtk_widget_set_realized(widget, TRUE);
}

static void orvanto_markup_view_size_allocate(GtkWidget* widget, GtkAllocation* allocation)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    gtk_widget_set_allocation(widget, allocation);
    if (gtk_widget_get_realized(widget))
        gdk_window_move_resize(gtk_widget_get_window(widget), allocation->x, allocation->y, allocation->width,
                               allocation->height);
    if (allocation->width != view->laid_out_width || allocation->height != view->laid_out_height)
        lay_out(view, allocation->width, allocation->height);
    else
        update_adjustments(view);
}

/* Like a label: any width (the text wraps), naturally its widest line; the height of the text
 * at the width given. In a GtkScrolledWindow the view gets the window's size instead. */
static GtkSizeRequestMode orvanto_markup_view_get_request_mode(GtkWidget* widget)
{
    (void)widget;
    return GTK_SIZE_REQUEST_HEIGHT_FOR_WIDTH;
}

static void orvanto_markup_view_get_preferred_width(GtkWidget* widget, gint* minimum, gint* natural)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    if (view->natural_width < 0)
        view->natural_width = markup_document_measure_width(measuring(view), screen_dpi(view));
    *minimum = 1;
    *natural = view->natural_width;
}

static void orvanto_markup_view_get_preferred_height_for_width(GtkWidget* widget, gint width, gint* minimum,
                                                               gint* natural)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    if (view->measured_for_width != width) {
        view->measured_height = markup_document_measure_height(measuring(view), width, screen_dpi(view));
        view->measured_for_width = width;
    }
    *minimum = *natural = view->measured_height;
}

static void orvanto_markup_view_get_preferred_height(GtkWidget* widget, gint* minimum, gint* natural)
{
    gint narrowest = 0, width = 0;
    orvanto_markup_view_get_preferred_width(widget, &narrowest, &width);
    orvanto_markup_view_get_preferred_height_for_width(widget, width, minimum, natural);
}

static gboolean orvanto_markup_view_draw(GtkWidget* widget, cairo_t* cr)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    gtk_render_background(gtk_widget_get_style_context(widget), cr, 0, 0, gtk_widget_get_allocated_width(widget),
                          gtk_widget_get_allocated_height(widget));
    cairo_save(cr);
    cairo_translate(cr, -scroll_offset(view, 0), -scroll_offset(view, 1));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const int left = (int)floor(x1), top = (int)floor(y1);
    const GdkRectangle clip = {left, top, (int)ceil(x2) - left, (int)ceil(y2) - top};
    GdkRGBA selected;
    if (gtk_style_context_lookup_color(gtk_widget_get_style_context(widget), "theme_selected_bg_color", &selected))
        markup_document_set_selection_color(view->document, &selected);
    markup_document_paint(view->document, cr, &clip, &view->hot_color);
    const gboolean focused = gtk_widget_has_focus(widget);
    if (focused && view->focused_link >= 0) {
        const MarkupLink link = markup_document_link(view->document, view->focused_link);
        for (int i = 0; i < link.line_count; ++i)
            paint_focus_frame(cr, &link.lines[i]);
    }
    GdkRectangle caret;
    if (focused && view->caret_browsing && markup_document_caret_rect(view->document, view->caret, &caret)) {
        GdkRGBA color;
        gtk_style_context_get_color(gtk_widget_get_style_context(widget), gtk_widget_get_state_flags(widget), &color);
        gdk_cairo_set_source_rgba(cr, &color);
        gdk_cairo_rectangle(cr, &caret);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (focused && view->focused_link < 0) {
        GtkStyleContext* style = gtk_widget_get_style_context(widget);
        gtk_style_context_save(style);
        gtk_style_context_set_state(style, gtk_style_context_get_state(style) | GTK_STATE_FLAG_FOCUSED);
        gtk_render_focus(style, cr, 0, 0, gtk_widget_get_allocated_width(widget),
                         gtk_widget_get_allocated_height(widget));
        gtk_style_context_restore(style);
    }
    return FALSE;
}

/* Moves the hot link to the one under the widget point (none with any FALSE), repaints what
 * changed and shows the hand over a link. */
static void track_pointer(OrvantoMarkupView* view, gboolean any, double x, double y)
{
    const int dx = (int)scroll_offset(view, 0);
    const int dy = (int)scroll_offset(view, 1);
    const int px = (int)x + dx;
    const int py = (int)y + dy;
    GdkRectangle changed;
    if (markup_document_set_hot(view->document, any, px, py, &changed))
        gtk_widget_queue_draw_area(GTK_WIDGET(view), changed.x - dx, changed.y - dy, changed.width, changed.height);
    gchar* link = any ? markup_document_link_at(view->document, px, py) : NULL;
    const gboolean over_link = link != NULL;
    g_free(link);
    if (over_link == view->over_link)
        return;
    view->over_link = over_link;
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(view));
    GdkCursor* hand = over_link ? gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer") : NULL;
    gdk_window_set_cursor(window, hand);
    if (hand)
        g_object_unref(hand);
}

/* Makes [anchor, end) the selection, repaints what changed and offers its text as the PRIMARY
 * selection. */
static void select_range(OrvantoMarkupView* view, int anchor, int end)
{
    const int before_start = MIN(view->selection_anchor, view->selection_end);
    const int before_end = MAX(view->selection_anchor, view->selection_end);
    view->selection_anchor = anchor;
    view->selection_end = end;
    GdkRectangle changed;
    if (markup_document_select(view->document, anchor, end, &changed))
        gtk_widget_queue_draw_area(GTK_WIDGET(view), changed.x - (int)scroll_offset(view, 0),
                                   changed.y - (int)scroll_offset(view, 1), changed.width, changed.height);
    /* Screen readers hear of the selected text changing, not of a click's empty one moving. */
    if ((MIN(anchor, end) != before_start || MAX(anchor, end) != before_end) &&
        !(anchor == end && before_start == before_end))
        markup_view_accessible_selection_changed(gtk_widget_get_accessible(GTK_WIDGET(view)));
    if (anchor == end || !gtk_widget_get_realized(GTK_WIDGET(view)))
        return;
    gchar* text = markup_document_text_in(view->document, anchor, end);
    gtk_clipboard_set_text(gtk_widget_get_clipboard(GTK_WIDGET(view), GDK_SELECTION_PRIMARY), text, -1);
    g_free(text);
}

static int offset_at(OrvantoMarkupView* view, double x, double y)
{
    return markup_document_nearest_offset(view->document, (int)x + (int)scroll_offset(view, 0),
                                     (int)y + (int)scroll_offset(view, 1));
}

static gboolean orvanto_markup_view_motion_notify(GtkWidget* widget, GdkEventMotion* event)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    track_pointer(view, TRUE, event->x, event->y);
    if (!view->pressed || !(event->state & GDK_BUTTON1_MASK))
        return FALSE;
    /* A press on a link that moves becomes a selection and opens nothing. */
    if (!view->dragged && gtk_drag_check_threshold(widget, (int)view->press_x, (int)view->press_y, (int)event->x,
                                                    (int)event->y)) {
        view->dragged = TRUE;
        g_clear_pointer(&view->pressed_link, g_free);
    }
    if (view->dragged)
        select_range(view, view->selection_anchor, offset_at(view, event->x, event->y));
    return TRUE;
}

static gboolean orvanto_markup_view_leave_notify(GtkWidget* widget, GdkEventCrossing* event)
{
    track_pointer(ORVANTO_MARKUP_VIEW(widget), FALSE, event->x, event->y);
    return FALSE;
}

/* The target resolved by RFC 3986 against base-uri, read leniently as documents write names
 * with spaces and letters unescaped; the target itself without a base or when it is no URI
 * reference at all. */
static gchar* resolve_target(OrvantoMarkupView* view, const gchar* target)
{
    if (!view->base_uri || !*view->base_uri)
        return g_strdup(target);
    gchar* resolved = g_uri_resolve_relative(view->base_uri, target,
                                             (GUriFlags)(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED), NULL);
    return resolved ? resolved : g_strdup(target);
}

static void emit_activate_link(OrvantoMarkupView* view, const gchar* target)
{
    gboolean handled = FALSE;
    gchar* resolved = resolve_target(view, target);
    g_signal_emit(view, signals[ACTIVATE_LINK], 0, resolved, &handled);
    g_free(resolved);
}

/* A selectable view: a press starts a selection (with Shift extends it), a double press selects
 * a word, a triple one a line; a link opens when the press ends where it began. */
static gboolean selecting_button_press(OrvantoMarkupView* view, GdkEventButton* event)
{
    const int offset = offset_at(view, event->x, event->y);
    int start = offset, end = offset;
    g_clear_pointer(&view->pressed_link, g_free);
    if (event->type == GDK_BUTTON_PRESS) {
        gtk_widget_grab_focus(GTK_WIDGET(view));
        view->pressed = TRUE;
        view->dragged = FALSE;
        view->press_x = event->x;
        view->press_y = event->y;
        if (event->state & GDK_SHIFT_MASK) {
            select_range(view, view->selection_anchor, offset);
            return TRUE;
        }
        view->pressed_link = markup_document_link_at(view->document, (int)event->x + (int)scroll_offset(view, 0),
                                                     (int)event->y + (int)scroll_offset(view, 1));
    } else if (event->type == GDK_2BUTTON_PRESS) {
        markup_document_word_at(view->document, offset, &start, &end);
    } else if (event->type == GDK_3BUTTON_PRESS) {
        markup_document_line_at(view->document, offset, &start, &end);
    } else {
        return FALSE;
    }
    select_range(view, start, end);
    return TRUE;
}

static gboolean orvanto_markup_view_button_release(GtkWidget* widget, GdkEventButton* event)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    if (event->button != GDK_BUTTON_PRIMARY || !view->pressed)
        return FALSE;
    view->pressed = FALSE;
    gchar* link = view->pressed_link;
    view->pressed_link = NULL;
    if (link && !view->dragged)
        emit_activate_link(view, link);
    g_free(link);
    return TRUE;
}

static gboolean orvanto_markup_view_button_press(GtkWidget* widget, GdkEventButton* event)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    if (event->button == GDK_BUTTON_PRIMARY && view->selectable)
        return selecting_button_press(view, event);
    if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY)
        return FALSE;
    const int clicked = markup_document_offset_at(view->document, (int)event->x + (int)scroll_offset(view, 0),
                                                  (int)event->y + (int)scroll_offset(view, 1));
    if (clicked >= 0 && clicked != view->caret) {
        view->caret = clicked;
        gtk_widget_queue_draw(widget);
        markup_view_accessible_caret_moved(gtk_widget_get_accessible(widget), clicked);
    }
    gchar* link = markup_document_link_at(view->document, (int)event->x + (int)scroll_offset(view, 0),
                                          (int)event->y + (int)scroll_offset(view, 1));
    if (!link)
        return FALSE;
    emit_activate_link(view, link);
    g_free(link);
    return TRUE;
}

MarkupDocument* markup_view_document(OrvantoMarkupView* view)
{
    return view->document;
}

void markup_view_activate(OrvantoMarkupView* view, int link)
{
    if (link < 0 || link >= markup_document_link_count(view->document))
        return;
    /* A handler may give the view a new markup, and the document's strings with it. */
    gchar* target = g_strdup(markup_document_link(view->document, link).target);
    emit_activate_link(view, target);
    g_free(target);
}

void markup_view_scroll_offsets(OrvantoMarkupView* view, int* x, int* y)
{
    *x = (int)scroll_offset(view, 0);
    *y = (int)scroll_offset(view, 1);
}

/* Scrolls the document rows top to bottom into view, as far as they fit. */
static void scroll_into_view(OrvantoMarkupView* view, int top, int bottom)
{
    GtkAdjustment* vertical = view->adjustments[1];
    if (!vertical)
        return;
    const double page = gtk_adjustment_get_page_size(vertical);
    double value = gtk_adjustment_get_value(vertical);
    if (bottom > value + page)
        value = bottom - page;
    gtk_adjustment_set_value(vertical, MIN(value, top));
}

static void move_caret(OrvantoMarkupView* view, int offset)
{
    int length = (int)g_utf8_strlen(markup_document_text(view->document), -1);
    view->caret = CLAMP(offset, 0, length);
    gtk_widget_queue_draw(GTK_WIDGET(view));
    GdkRectangle rect;
    if (markup_document_caret_rect(view->document, view->caret, &rect))
        scroll_into_view(view, rect.y, rect.y + rect.height);
    markup_view_accessible_caret_moved(gtk_widget_get_accessible(GTK_WIDGET(view)), view->caret);
}

int markup_view_caret(OrvantoMarkupView* view)
{
    return view->caret;
}

gboolean markup_view_set_caret(OrvantoMarkupView* view, int offset)
{
    if (offset < 0 || offset > (int)g_utf8_strlen(markup_document_text(view->document), -1))
        return FALSE;
    move_caret(view, offset);
    return TRUE;
}

gboolean markup_view_selection(OrvantoMarkupView* view, int* start, int* end)
{
    return view->selectable && orvanto_markup_view_get_selection(view, start, end);
}

gboolean markup_view_select(OrvantoMarkupView* view, int start, int end)
{
    const int length = (int)g_utf8_strlen(markup_document_text(view->document), -1);
    if (!view->selectable || start < 0 || end < start || end > length)
        return FALSE;
    select_range(view, start, end);
    return TRUE;
}

/* Up and down keep the caret's place in its line as far as the other line reaches. */
static void move_caret_by_line(OrvantoMarkupView* view, int step)
{
    int count = 0;
    const int* starts = markup_document_text_starts(view->document, MARKUP_UNIT_LINE, &count);
    int line = -1;
    while (line + 1 < count && starts[line + 1] <= view->caret)
        ++line;
    const int target = line + step;
    if (line < 0 || target < 0 || target >= count)
        return;
    const int length = (int)g_utf8_strlen(markup_document_text(view->document), -1);
    const int target_end = target + 1 < count ? starts[target + 1] - 1 : length;
    move_caret(view, MIN(starts[target] + view->caret - starts[line], MAX(starts[target], target_end)));
}

/* Makes link (-1: the view itself) the keyboard's and scrolls it into view; the caret comes to
 * its start, where a screen reader's review goes on from. */
static void focus_link(OrvantoMarkupView* view, int link)
{
    view->focused_link = link;
    show_focus(view);
    if (link < 0)
        return;
    const MarkupLink found = markup_document_link(view->document, link);
    if (found.line_count == 0)
        return;
    if (view->caret != found.start) {
        view->caret = found.start;
        markup_view_accessible_caret_moved(gtk_widget_get_accessible(GTK_WIDGET(view)), view->caret);
    }
    const GdkRectangle* last = &found.lines[found.line_count - 1];
    scroll_into_view(view, found.lines[0].y, last->y + last->height);
}

/* Tab comes in at the view itself, Shift+Tab at its last link; both go from link to link in
 * reading order before they leave. */
static gboolean orvanto_markup_view_focus(GtkWidget* widget, GtkDirectionType direction)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    if (!gtk_widget_get_can_focus(widget))
        return FALSE;
    const int links = markup_document_link_count(view->document);
    if (!gtk_widget_is_focus(widget)) {
        /* Set before the focus comes, which shows it. */
        view->focused_link = direction == GTK_DIR_TAB_BACKWARD ? links - 1 : -1;
        gtk_widget_grab_focus(widget);
        focus_link(view, view->focused_link);
        return TRUE;
    }
    if (direction == GTK_DIR_TAB_FORWARD && view->focused_link + 1 < links) {
        focus_link(view, view->focused_link + 1);
        return TRUE;
    }
    if (direction == GTK_DIR_TAB_BACKWARD && view->focused_link >= 0) {
        focus_link(view, view->focused_link - 1);
        return TRUE;
    }
    return FALSE;
}

static gboolean orvanto_markup_view_focus_change(GtkWidget* widget, GdkEventFocus* event)
{
    show_focus(ORVANTO_MARKUP_VIEW(widget));
    (void)event;
    return FALSE;
}

static void scroll_to(OrvantoMarkupView* view, double value)
{
    if (view->adjustments[1])
        gtk_adjustment_set_value(view->adjustments[1], value);
}

/* Enter and Space activate the focused link; the arrows, Page Up and Down, Home and End scroll
 * by the line, by the page less a line and to either end; F7 turns caret browsing on and off, and
 * while it is on the arrows move the caret. The arrows are the view's own: they
 * never take the focus elsewhere. Alt and Control keys are the window's. */
static gboolean orvanto_markup_view_key_press(GtkWidget* widget, GdkEventKey* event)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    const guint modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    if (view->selectable && modifiers == GDK_CONTROL_MASK) {
        const guint key = gdk_keyval_to_lower(event->keyval);
        if (key == GDK_KEY_a) {
            select_range(view, 0, (int)g_utf8_strlen(markup_document_text(view->document), -1));
            return TRUE;
        }
        if (key == GDK_KEY_c || key == GDK_KEY_Insert) {
            orvanto_markup_view_copy_selection(view);
            return TRUE;
        }
    }
    if (event->state & (GDK_MOD1_MASK | GDK_CONTROL_MASK))
        return GTK_WIDGET_CLASS(orvanto_markup_view_parent_class)->key_press_event(widget, event);
    const double value = scroll_offset(view, 1);
    const double line = MAX(1, markup_document_line_height(view->document));
    const double page = view->adjustments[1] ? gtk_adjustment_get_page_size(view->adjustments[1]) : 0;
    switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
        if (view->focused_link < 0)
            break;
        markup_view_activate(view, view->focused_link);
        return TRUE;
    case GDK_KEY_F7:
        view->caret_browsing = !view->caret_browsing;
        gtk_widget_queue_draw(widget);
        return TRUE;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        if (view->caret_browsing)
            move_caret_by_line(view, -1);
        else
            scroll_to(view, value - line);
        return TRUE;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        if (view->caret_browsing)
            move_caret_by_line(view, 1);
        else
            scroll_to(view, value + line);
        return TRUE;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
        scroll_to(view, value - MAX(1, page - line));
        return TRUE;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
        scroll_to(view, value + MAX(1, page - line));
        return TRUE;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
        scroll_to(view, 0);
        return TRUE;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
        scroll_to(view, view->adjustments[1] ? gtk_adjustment_get_upper(view->adjustments[1]) : 0);
        return TRUE;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        if (view->caret_browsing)
            move_caret(view, view->caret + (event->keyval == GDK_KEY_Left || event->keyval == GDK_KEY_KP_Left ? -1 : 1));
        return TRUE;
    default:
        break;
    }
    return GTK_WIDGET_CLASS(orvanto_markup_view_parent_class)->key_press_event(widget, event);
}

static gboolean orvanto_markup_view_activate_link(OrvantoMarkupView* view, const gchar* target)
{
    GError* error = NULL;
    if (!open_link_target(target, &error)) {
        g_warning("OrvantoMarkupView: cannot open %s: %s", target, error->message);
        g_error_free(error);
    }
    (void)view;
    return TRUE;
}

static void orvanto_markup_view_finalize(GObject* object)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(object);
    for (int axis = 0; axis < 2; ++axis) {
        if (view->adjustments[axis]) {
            g_signal_handlers_disconnect_by_data(view->adjustments[axis], view);
            g_object_unref(view->adjustments[axis]);
        }
    }
    g_free(view->pressed_link);
    markup_document_free(view->document);
    if (view->measuring)
        markup_document_free(view->measuring);
    g_free(view->markup);
    g_free(view->base_uri);
    G_OBJECT_CLASS(orvanto_markup_view_parent_class)->finalize(object);
}

static void orvanto_markup_view_class_init(OrvantoMarkupViewClass* class)
{
    GObjectClass* object_class = G_OBJECT_CLASS(class);
    object_class->set_property = orvanto_markup_view_set_property;
    object_class->get_property = orvanto_markup_view_get_property;
    object_class->finalize = orvanto_markup_view_finalize;

    GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(class);
    widget_class->realize = orvanto_markup_view_realize;
    widget_class->size_allocate = orvanto_markup_view_size_allocate;
    widget_class->get_preferred_width = orvanto_markup_view_get_preferred_width;
    widget_class->get_preferred_height = orvanto_markup_view_get_preferred_height;
    widget_class->get_request_mode = orvanto_markup_view_get_request_mode;
    widget_class->get_preferred_height_for_width = orvanto_markup_view_get_preferred_height_for_width;
    widget_class->draw = orvanto_markup_view_draw;
    widget_class->motion_notify_event = orvanto_markup_view_motion_notify;
    widget_class->leave_notify_event = orvanto_markup_view_leave_notify;
    widget_class->button_press_event = orvanto_markup_view_button_press;
    widget_class->button_release_event = orvanto_markup_view_button_release;
    widget_class->focus = orvanto_markup_view_focus;
    widget_class->focus_in_event = orvanto_markup_view_focus_change;
    widget_class->focus_out_event = orvanto_markup_view_focus_change;
    widget_class->key_press_event = orvanto_markup_view_key_press;
    markup_view_accessible_set_up(widget_class);

    /**
     * OrvantoMarkupView:markup:
     *
     * The markup shown, UTF-8.
     */
    g_object_class_install_property(
        object_class, PROP_MARKUP,
        g_param_spec_string("markup", "Markup", "The markup shown", "", G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS));
    /**
     * OrvantoMarkupView:format:
     *
     * How the markup is read: as Orvanto markup, the default, or as HTML.
     */
    g_object_class_install_property(object_class, PROP_FORMAT,
                                    g_param_spec_enum("format", "Format", "How the markup is read",
                                                      ORVANTO_TYPE_MARKUP_VIEW_FORMAT,
                                                      ORVANTO_MARKUP_VIEW_FORMAT_MARKUP,
                                                      G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS));
    /**
     * OrvantoMarkupView:hot-color:
     *
     * The colour of the link under the pointer and of the focused link; red by default.
     */
    g_object_class_install_property(object_class, PROP_HOT_COLOR,
                                    g_param_spec_boxed("hot-color", "Hot colour", "The colour of the link under the pointer",
                                                       GDK_TYPE_RGBA, G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS));
    /**
     * OrvantoMarkupView:base-uri:
     *
     * The URI relative link targets resolve against by RFC 3986, as a document's own URI or its
     * folder's with a trailing slash; %NULL leaves targets as they are written.
     */
    g_object_class_install_property(
        object_class, PROP_BASE_URI,
        g_param_spec_string("base-uri", "Base URI", "The URI relative link targets resolve against", NULL,
                            G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS));
    /**
     * OrvantoMarkupView:selectable:
     *
     * Whether the text can be selected and copied; off by default.
     */
    g_object_class_install_property(
        object_class, PROP_SELECTABLE,
        g_param_spec_boolean("selectable", "Selectable", "Whether the text can be selected and copied", FALSE,
                             G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS | G_PARAM_EXPLICIT_NOTIFY));
    g_object_class_override_property(object_class, PROP_HADJUSTMENT, "hadjustment");
    g_object_class_override_property(object_class, PROP_VADJUSTMENT, "vadjustment");
    g_object_class_override_property(object_class, PROP_HSCROLL_POLICY, "hscroll-policy");
    g_object_class_override_property(object_class, PROP_VSCROLL_POLICY, "vscroll-policy");

    /**
     * OrvantoMarkupView::activate-link:
     * @view: the view
     * @target: the link's target, as its href gives it
     *
     * A link was clicked, or activated by the keyboard. Unless a handler returns %TRUE, the
     * desktop's default handler opens the target.
     *
     * Returns: %TRUE when the handler has dealt with the link, which stops the emission and the
     *   default opening
     */
    signals[ACTIVATE_LINK] = g_signal_new_class_handler(
        "activate-link", G_TYPE_FROM_CLASS(class), G_SIGNAL_RUN_LAST, G_CALLBACK(orvanto_markup_view_activate_link),
        g_signal_accumulator_true_handled, NULL, NULL, G_TYPE_BOOLEAN, 1, G_TYPE_STRING);
}

static void orvanto_markup_view_init(OrvantoMarkupView* view)
{
    gtk_widget_set_has_window(GTK_WIDGET(view), TRUE);
    gtk_widget_set_can_focus(GTK_WIDGET(view), TRUE);
    view->focused_link = -1;
    view->shown_link = -1;
    view->document = markup_document_new();
    view->markup = g_strdup("");
    view->hot_color = (GdkRGBA){1, 0, 0, 1};
    view->laid_out_width = -1;
    view->laid_out_height = -1;
    view->measured_for_width = -1;
    view->natural_width = -1;
}
