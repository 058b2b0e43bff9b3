#include "gtk/MarkupViewAccessible.h"

#include <gtk/gtk-a11y.h>
#include <string.h>

typedef struct {
    GtkWidgetAccessible parent;
    /* OrvantoMarkupLink objects, one a link of the document, made when first asked for. */
    GPtrArray* links;
    int focused;
} OrvantoMarkupViewAccessible;
typedef struct {
    GtkWidgetAccessibleClass parent_class;
} OrvantoMarkupViewAccessibleClass;

/* A link as an accessible object of its own, child of the view's, as screen readers expect. */
typedef struct {
    AtkObject parent;
    OrvantoMarkupViewAccessible* view;
    int index;
    AtkHyperlink* hyperlink;
} OrvantoMarkupLink;
typedef struct {
    AtkObjectClass parent_class;
} OrvantoMarkupLinkClass;

typedef struct {
    AtkHyperlink parent;
    OrvantoMarkupLink* link;
} OrvantoMarkupHyperlink;
typedef struct {
    AtkHyperlinkClass parent_class;
} OrvantoMarkupHyperlinkClass;

static GType markup_link_get_type(void);
static GType markup_hyperlink_get_type(void);

static OrvantoMarkupViewAccessible* as_view(gpointer object)
{
    return (OrvantoMarkupViewAccessible*)object;
}

static OrvantoMarkupView* widget_of(OrvantoMarkupViewAccessible* view)
{
    GtkWidget* widget = view ? gtk_accessible_get_widget(GTK_ACCESSIBLE(view)) : NULL;
    return widget ? ORVANTO_MARKUP_VIEW(widget) : NULL;
}

static MarkupDocument* document_of(OrvantoMarkupViewAccessible* view)
{
    OrvantoMarkupView* widget = widget_of(view);
    return widget ? markup_view_document(widget) : NULL;
}

static const gchar* text_of(OrvantoMarkupViewAccessible* view)
{
    MarkupDocument* document = document_of(view);
    return document ? markup_document_text(document) : "";
}

static int link_count_of(OrvantoMarkupViewAccessible* view)
{
    MarkupDocument* document = document_of(view);
    return document ? markup_document_link_count(document) : 0;
}

/* The link objects, as many as the document has links now. */
static GPtrArray* link_objects(OrvantoMarkupViewAccessible* view)
{
    const guint count = (guint)link_count_of(view);
    if (view->links->len > count)
        g_ptr_array_set_size(view->links, count);
    while (view->links->len < count) {
        OrvantoMarkupLink* link = g_object_new(markup_link_get_type(), NULL);
        link->view = view;
        link->index = (int)view->links->len;
        atk_object_set_parent(ATK_OBJECT(link), ATK_OBJECT(view));
        g_ptr_array_add(view->links, link);
    }
    return view->links;
}

static OrvantoMarkupLink* link_object(OrvantoMarkupViewAccessible* view, int index)
{
    GPtrArray* links = link_objects(view);
    return index >= 0 && (guint)index < links->len ? g_ptr_array_index(links, (guint)index) : NULL;
}

static gboolean link_data(OrvantoMarkupLink* link, MarkupLink* data)
{
    MarkupDocument* document = link && link->view ? document_of(link->view) : NULL;
    if (!document || link->index >= markup_document_link_count(document))
        return FALSE;
    *data = markup_document_link(document, link->index);
    return TRUE;
}

/* Text: the document's characters in reading order; there is no caret. */

static gchar* get_text(AtkText* text, gint start, gint end)
{
    const gchar* all = text_of(as_view(text));
    const glong length = g_utf8_strlen(all, -1);
    const glong from = CLAMP(start, 0, length);
    const glong to = end < 0 ? length : CLAMP(end, from, length);
    return g_utf8_substring(all, from, to);
}

static gint get_character_count(AtkText* text)
{
    return (gint)g_utf8_strlen(text_of(as_view(text)), -1);
}

static gunichar get_character_at_offset(AtkText* text, gint offset)
{
    const gchar* all = text_of(as_view(text));
    if (offset < 0 || offset >= g_utf8_strlen(all, -1))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(all, offset));
}

static gint get_caret_offset(AtkText* text)
{
    (void)text;
    return -1;
}

static gchar* get_string_at_offset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    const gchar* all = text_of(as_view(text));
    *start = *end = -1;
    if (offset < 0 || offset >= g_utf8_strlen(all, -1))
        return NULL;
    const gchar* at = g_utf8_offset_to_pointer(all, offset);
    const gchar* from = at;
    const gchar* to = g_utf8_next_char(at);
    if (granularity == ATK_TEXT_GRANULARITY_LINE || granularity == ATK_TEXT_GRANULARITY_PARAGRAPH) {
        /* A line with the break that ends it. */
        while (from > all && from[-1] != '\n')
            --from;
        const gchar* after = strchr(at, '\n');
        to = after ? after + 1 : all + strlen(all);
    } else if (granularity != ATK_TEXT_GRANULARITY_CHAR) {
        return NULL;
    }
    *start = (gint)g_utf8_pointer_to_offset(all, from);
    *end = (gint)g_utf8_pointer_to_offset(all, to);
    return g_strndup(from, (gsize)(to - from));
}

static void init_text(AtkTextIface* iface)
{
    iface->get_text = get_text;
    iface->get_character_count = get_character_count;
    iface->get_character_at_offset = get_character_at_offset;
    iface->get_caret_offset = get_caret_offset;
    iface->get_string_at_offset = get_string_at_offset;
}

/* Hypertext: the links and the text each covers. */

static gint get_n_links(AtkHypertext* hypertext)
{
    return (gint)link_objects(as_view(hypertext))->len;
}

static AtkHyperlink* get_link(AtkHypertext* hypertext, gint index)
{
    OrvantoMarkupLink* link = link_object(as_view(hypertext), index);
    return link ? link->hyperlink : NULL;
}

static gint get_link_index(AtkHypertext* hypertext, gint offset)
{
    MarkupDocument* document = document_of(as_view(hypertext));
    const int count = document ? markup_document_link_count(document) : 0;
    for (int i = 0; i < count; ++i) {
        const MarkupLink link = markup_document_link(document, i);
        if (offset >= link.start && offset < link.end)
            return i;
    }
    return -1;
}

static void init_hypertext(AtkHypertextIface* iface)
{
    iface->get_n_links = get_n_links;
    iface->get_link = get_link;
    iface->get_link_index = get_link_index;
}

G_DEFINE_TYPE_WITH_CODE(OrvantoMarkupViewAccessible, markup_view_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, init_text)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_HYPERTEXT, init_hypertext))

static void markup_view_accessible_init(OrvantoMarkupViewAccessible* view)
{
    view->links = g_ptr_array_new_with_free_func(g_object_unref);
    view->focused = -1;
}

static void markup_view_accessible_finalize(GObject* object)
{
    OrvantoMarkupViewAccessible* view = as_view(object);
    for (guint i = 0; i < view->links->len; ++i)
        ((OrvantoMarkupLink*)g_ptr_array_index(view->links, i))->view = NULL;
    g_ptr_array_unref(view->links);
    G_OBJECT_CLASS(markup_view_accessible_parent_class)->finalize(object);
}

static void markup_view_accessible_initialize(AtkObject* object, gpointer data)
{
    ATK_OBJECT_CLASS(markup_view_accessible_parent_class)->initialize(object, data);
    atk_object_set_role(object, ATK_ROLE_DOCUMENT_TEXT);
}

static gint markup_view_accessible_get_n_children(AtkObject* object)
{
    return (gint)link_objects(as_view(object))->len;
}

static AtkObject* markup_view_accessible_ref_child(AtkObject* object, gint index)
{
    OrvantoMarkupLink* link = link_object(as_view(object), index);
    return link ? ATK_OBJECT(g_object_ref(link)) : NULL;
}

static AtkStateSet* markup_view_accessible_ref_state_set(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(markup_view_accessible_parent_class)->ref_state_set(object);
    atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
    atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
    return states;
}

static void markup_view_accessible_class_init(OrvantoMarkupViewAccessibleClass* class)
{
    G_OBJECT_CLASS(class)->finalize = markup_view_accessible_finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(class);
    atk->initialize = markup_view_accessible_initialize;
    atk->get_n_children = markup_view_accessible_get_n_children;
    atk->ref_child = markup_view_accessible_ref_child;
    atk->ref_state_set = markup_view_accessible_ref_state_set;
}

void markup_view_accessible_focus_link(AtkObject* accessible, int focused)
{
    if (!G_TYPE_CHECK_INSTANCE_TYPE(accessible, markup_view_accessible_get_type()))
        return;
    OrvantoMarkupViewAccessible* view = as_view(accessible);
    if (focused == view->focused)
        return;
    OrvantoMarkupLink* before = link_object(view, view->focused);
    view->focused = focused;
    if (before)
        atk_object_notify_state_change(ATK_OBJECT(before), ATK_STATE_FOCUSED, FALSE);
    OrvantoMarkupLink* now = link_object(view, focused);
    if (now)
        atk_object_notify_state_change(ATK_OBJECT(now), ATK_STATE_FOCUSED, TRUE);
}

/* A link object: its hyperlink, and one action, activate, which activates the link once the call
 * that asked for it has returned: a handler of the widget's may run a dialog. */

static AtkHyperlink* get_hyperlink(AtkHyperlinkImpl* impl)
{
    return g_object_ref(((OrvantoMarkupLink*)impl)->hyperlink);
}

static void init_hyperlink_impl(AtkHyperlinkImplIface* iface)
{
    iface->get_hyperlink = get_hyperlink;
}

static gboolean activate_later(gpointer data)
{
    OrvantoMarkupLink* link = data;
    OrvantoMarkupView* widget = link->view ? widget_of(link->view) : NULL;
    if (widget)
        markup_view_activate(widget, link->index);
    return G_SOURCE_REMOVE;
}

static gboolean do_action(AtkAction* action, gint index)
{
    if (index != 0)
        return FALSE;
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, activate_later, g_object_ref(action), g_object_unref);
    return TRUE;
}

static gint get_n_actions(AtkAction* action)
{
    (void)action;
    return 1;
}

static const gchar* get_action_name(AtkAction* action, gint index)
{
    (void)action;
    return index == 0 ? "activate" : NULL;
}

static void init_action(AtkActionIface* iface)
{
    iface->do_action = do_action;
    iface->get_n_actions = get_n_actions;
    iface->get_name = get_action_name;
}

G_DEFINE_TYPE_WITH_CODE(OrvantoMarkupLink, markup_link, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_HYPERLINK_IMPL, init_hyperlink_impl)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, init_action))

static void markup_link_init(OrvantoMarkupLink* link)
{
    link->view = NULL;
    link->index = 0;
    OrvantoMarkupHyperlink* hyperlink = g_object_new(markup_hyperlink_get_type(), NULL);
    hyperlink->link = link;
    link->hyperlink = ATK_HYPERLINK(hyperlink);
    atk_object_set_role(ATK_OBJECT(link), ATK_ROLE_LINK);
}

static void markup_link_finalize(GObject* object)
{
    OrvantoMarkupLink* link = (OrvantoMarkupLink*)object;
    ((OrvantoMarkupHyperlink*)link->hyperlink)->link = NULL;
    g_object_unref(link->hyperlink);
    G_OBJECT_CLASS(markup_link_parent_class)->finalize(object);
}

static gint markup_link_get_index_in_parent(AtkObject* object)
{
    return ((OrvantoMarkupLink*)object)->index;
}

static const gchar* markup_link_get_name(AtkObject* object)
{
    /* The link's text, kept with the object as the toolkit expects of a name. */
    OrvantoMarkupLink* link = (OrvantoMarkupLink*)object;
    MarkupLink data;
    if (!link_data(link, &data))
        return NULL;
    const gchar* all = text_of(link->view);
    const glong length = g_utf8_strlen(all, -1);
    const glong start = CLAMP(data.start, 0, length);
    const glong end = CLAMP(data.end, start, length);
    g_object_set_data_full(G_OBJECT(object), "orvanto-name", g_utf8_substring(all, start, end), g_free);
    return g_object_get_data(G_OBJECT(object), "orvanto-name");
}

static AtkStateSet* markup_link_ref_state_set(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(markup_link_parent_class)->ref_state_set(object);
    OrvantoMarkupLink* link = (OrvantoMarkupLink*)object;
    static const AtkStateType always[] = {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE,
                                          ATK_STATE_VISIBLE, ATK_STATE_SHOWING};
    atk_state_set_add_states(states, (AtkStateType*)always, G_N_ELEMENTS(always));
    if (link->view && link->view->focused == link->index)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

static void markup_link_class_init(OrvantoMarkupLinkClass* class)
{
    G_OBJECT_CLASS(class)->finalize = markup_link_finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(class);
    atk->get_index_in_parent = markup_link_get_index_in_parent;
    atk->get_name = markup_link_get_name;
    atk->ref_state_set = markup_link_ref_state_set;
}

/* The hyperlink: the link's target as its URI and the text it covers. */

static OrvantoMarkupLink* link_of(AtkHyperlink* hyperlink)
{
    return ((OrvantoMarkupHyperlink*)hyperlink)->link;
}

static gchar* markup_hyperlink_get_uri(AtkHyperlink* hyperlink, gint index)
{
    MarkupLink data;
    return index == 0 && link_data(link_of(hyperlink), &data) ? g_strdup(data.target) : NULL;
}

static AtkObject* markup_hyperlink_get_object(AtkHyperlink* hyperlink, gint index)
{
    return index == 0 && link_of(hyperlink) ? ATK_OBJECT(link_of(hyperlink)) : NULL;
}

static gint markup_hyperlink_get_start_index(AtkHyperlink* hyperlink)
{
    MarkupLink data;
    return link_data(link_of(hyperlink), &data) ? data.start : -1;
}

static gint markup_hyperlink_get_end_index(AtkHyperlink* hyperlink)
{
    MarkupLink data;
    return link_data(link_of(hyperlink), &data) ? data.end : -1;
}

static gboolean markup_hyperlink_is_valid(AtkHyperlink* hyperlink)
{
    MarkupLink data;
    return link_data(link_of(hyperlink), &data);
}

static gint markup_hyperlink_get_n_anchors(AtkHyperlink* hyperlink)
{
    (void)hyperlink;
    return 1;
}

G_DEFINE_TYPE(OrvantoMarkupHyperlink, markup_hyperlink, ATK_TYPE_HYPERLINK)

static void markup_hyperlink_init(OrvantoMarkupHyperlink* hyperlink)
{
    hyperlink->link = NULL;
}

static void markup_hyperlink_class_init(OrvantoMarkupHyperlinkClass* class)
{
    AtkHyperlinkClass* atk = ATK_HYPERLINK_CLASS(class);
    atk->get_uri = markup_hyperlink_get_uri;
    atk->get_object = markup_hyperlink_get_object;
    atk->get_start_index = markup_hyperlink_get_start_index;
    atk->get_end_index = markup_hyperlink_get_end_index;
    atk->is_valid = markup_hyperlink_is_valid;
    atk->get_n_anchors = markup_hyperlink_get_n_anchors;
}
