#include "platform/window/ViewAccessible.h"

#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/TextEncoding.h"
#include "platform/window/AccessibleContent.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowOwner.h"

// GObject types in the toolkit's manner: an instance and a class record each.

struct OrvantoViewArea {
    GtkDrawingArea parent;
    HWND hWnd;
};
struct OrvantoViewAreaClass {
    GtkDrawingAreaClass parentClass;
};

struct OrvantoLink;

struct OrvantoViewAccessible {
    GtkWidgetAccessible parent;
    // OrvantoLink objects, one a link of the content, made when first asked for.
    GPtrArray* links;
    int focusedLink;
};
struct OrvantoViewAccessibleClass {
    GtkWidgetAccessibleClass parentClass;
};

// A link as an accessible object of its own, child of the view's, as screen readers expect.
struct OrvantoLink {
    AtkObject parent;
    OrvantoViewAccessible* view;
    int index;
    AtkHyperlink* hyperlink;
};
struct OrvantoLinkClass {
    AtkObjectClass parentClass;
};

struct OrvantoHyperlink {
    AtkHyperlink parent;
    OrvantoLink* link;
};
struct OrvantoHyperlinkClass {
    AtkHyperlinkClass parentClass;
};

namespace {

GType ViewAccessibleType();
GType LinkType();
GType HyperlinkType();

OrvantoViewAccessible* AsView(gpointer object)
{
    return reinterpret_cast<OrvantoViewAccessible*>(object);
}

AccessibleContent* ContentOf(OrvantoViewAccessible* view)
{
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(view));
    if (!widget)
        return nullptr;
    HWND hWnd = reinterpret_cast<OrvantoViewArea*>(widget)->hWnd;
    return hWnd ? dynamic_cast<AccessibleContent*>(hWnd->owner) : nullptr;
}

// The content's text as the toolkit takes it: UTF-8.
std::string TextOf(OrvantoViewAccessible* view)
{
    AccessibleContent* content = ContentOf(view);
    if (!content)
        return std::string();
    const CString text = content->AccessibleText();
    return ToUtf8(content->AccessibleEncoding(), std::string(static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength())));
}

int LinkCountOf(OrvantoViewAccessible* view)
{
    AccessibleContent* content = ContentOf(view);
    return content ? std::max(0, content->AccessibleLinkCount()) : 0;
}

// The link objects, as many as the content has links now.
GPtrArray* LinkObjects(OrvantoViewAccessible* view)
{
    const auto count = static_cast<guint>(LinkCountOf(view));
    if (view->links->len > count)
        g_ptr_array_set_size(view->links, count);
    while (view->links->len < count) {
        auto* link = reinterpret_cast<OrvantoLink*>(g_object_new(LinkType(), nullptr));
        link->view = view;
        link->index = static_cast<int>(view->links->len);
        atk_object_set_parent(ATK_OBJECT(link), ATK_OBJECT(view));
        g_ptr_array_add(view->links, link);
    }
    return view->links;
}

OrvantoLink* LinkObject(OrvantoViewAccessible* view, int index)
{
    GPtrArray* links = LinkObjects(view);
    if (index < 0 || static_cast<guint>(index) >= links->len)
        return nullptr;
    return static_cast<OrvantoLink*>(g_ptr_array_index(links, static_cast<guint>(index)));
}

// Where each byte position of the content's text stands in characters of TextOf, as the toolkit
// counts; empty in an encoding of one byte a character, where the two are the same.
std::vector<int> CharacterOffsets(AccessibleContent& content)
{
    std::vector<int> characterAt;
    if (content.AccessibleEncoding() == TextEncoding::Utf8) {
        const CString text = content.AccessibleText();
        ToUtf8(TextEncoding::Utf8, std::string(static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength())),
               characterAt);
    }
    return characterAt;
}

// Link index of the content with its text's place counted in characters.
AccessibleContent::Link LinkInCharacters(AccessibleContent& content, int index, const std::vector<int>& characterAt)
{
    AccessibleContent::Link link = content.AccessibleLink(index);
    if (!characterAt.empty()) {
        const auto last = static_cast<int>(characterAt.size()) - 1;
        link.start = characterAt[static_cast<size_t>(std::clamp(link.start, 0, last))];
        link.end = characterAt[static_cast<size_t>(std::clamp(link.end, 0, last))];
    }
    return link;
}

bool LinkData(OrvantoLink* link, AccessibleContent::Link* data)
{
    AccessibleContent* content = link->view ? ContentOf(link->view) : nullptr;
    if (!content || link->index < 0 || link->index >= content->AccessibleLinkCount())
        return false;
    *data = LinkInCharacters(*content, link->index, CharacterOffsets(*content));
    return true;
}

// Text: the content's characters in reading order; there is no caret.

gchar* GetText(AtkText* text, gint start, gint end)
{
    const std::string all = TextOf(AsView(text));
    const glong length = g_utf8_strlen(all.c_str(), -1);
    const glong from = std::clamp<glong>(start, 0, length);
    const glong to = end < 0 ? length : std::clamp<glong>(end, from, length);
    return g_utf8_substring(all.c_str(), from, to);
}

gint GetCharacterCount(AtkText* text)
{
    return static_cast<gint>(g_utf8_strlen(TextOf(AsView(text)).c_str(), -1));
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset)
{
    const std::string all = TextOf(AsView(text));
    if (offset < 0 || offset >= g_utf8_strlen(all.c_str(), -1))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(all.c_str(), offset));
}

gint GetCaretOffset(AtkText* /*text*/)
{
    return -1;
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    const std::string all = TextOf(AsView(text));
    *start = *end = -1;
    if (offset < 0 || offset >= g_utf8_strlen(all.c_str(), -1))
        return nullptr;
    const gchar* begin = all.c_str();
    const gchar* at = g_utf8_offset_to_pointer(begin, offset);
    const gchar* from = at;
    const gchar* to = g_utf8_next_char(at);
    if (granularity == ATK_TEXT_GRANULARITY_LINE || granularity == ATK_TEXT_GRANULARITY_PARAGRAPH) {
        // A line with the break that ends it.
        while (from > begin && from[-1] != '\n')
            --from;
        const size_t after = all.find('\n', static_cast<size_t>(at - begin));
        to = after == std::string::npos ? begin + all.size() : begin + after + 1;
    } else if (granularity != ATK_TEXT_GRANULARITY_CHAR) {
        return nullptr;
    }
    *start = static_cast<gint>(g_utf8_pointer_to_offset(begin, from));
    *end = static_cast<gint>(g_utf8_pointer_to_offset(begin, to));
    return g_strndup(from, static_cast<gsize>(to - from));
}

void InitText(AtkTextIface* iface)
{
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_caret_offset = GetCaretOffset;
    iface->get_string_at_offset = GetStringAtOffset;
}

// Hypertext: the links and the text each covers.

gint GetNLinks(AtkHypertext* hypertext)
{
    return static_cast<gint>(LinkObjects(AsView(hypertext))->len);
}

AtkHyperlink* GetLink(AtkHypertext* hypertext, gint index)
{
    OrvantoLink* link = LinkObject(AsView(hypertext), index);
    return link ? link->hyperlink : nullptr;
}

gint GetLinkIndex(AtkHypertext* hypertext, gint offset)
{
    AccessibleContent* content = ContentOf(AsView(hypertext));
    const int count = content ? content->AccessibleLinkCount() : 0;
    // The text is counted once for all the links.
    const std::vector<int> characterAt = content ? CharacterOffsets(*content) : std::vector<int>();
    for (int i = 0; i < count; ++i) {
        const AccessibleContent::Link link = LinkInCharacters(*content, i, characterAt);
        if (offset >= link.start && offset < link.end)
            return i;
    }
    return -1;
}

void InitHypertext(AtkHypertextIface* iface)
{
    iface->get_n_links = GetNLinks;
    iface->get_link = GetLink;
    iface->get_link_index = GetLinkIndex;
}

}  // namespace

G_DEFINE_TYPE(OrvantoViewArea, orvanto_view_area, GTK_TYPE_DRAWING_AREA)

static void orvanto_view_area_init(OrvantoViewArea* area)
{
    area->hWnd = nullptr;
}

static void orvanto_view_area_class_init(OrvantoViewAreaClass* klass)
{
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), ViewAccessibleType());
}

G_DEFINE_TYPE_WITH_CODE(OrvantoViewAccessible, orvanto_view_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, InitText)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_HYPERTEXT, InitHypertext))

static void orvanto_view_accessible_init(OrvantoViewAccessible* view)
{
    view->links = g_ptr_array_new_with_free_func(g_object_unref);
    view->focusedLink = -1;
}

static void ViewAccessibleFinalize(GObject* object)
{
    OrvantoViewAccessible* view = AsView(object);
    for (guint i = 0; i < view->links->len; ++i)
        static_cast<OrvantoLink*>(g_ptr_array_index(view->links, i))->view = nullptr;
    g_ptr_array_unref(view->links);
    G_OBJECT_CLASS(orvanto_view_accessible_parent_class)->finalize(object);
}

static void ViewAccessibleInitialize(AtkObject* object, gpointer data)
{
    ATK_OBJECT_CLASS(orvanto_view_accessible_parent_class)->initialize(object, data);
    atk_object_set_role(object, ATK_ROLE_DOCUMENT_TEXT);
}

static gint ViewAccessibleChildren(AtkObject* object)
{
    return static_cast<gint>(LinkObjects(AsView(object))->len);
}

static AtkObject* ViewAccessibleChild(AtkObject* object, gint index)
{
    OrvantoLink* link = LinkObject(AsView(object), index);
    return link ? ATK_OBJECT(g_object_ref(link)) : nullptr;
}

static AtkStateSet* ViewAccessibleStates(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(orvanto_view_accessible_parent_class)->ref_state_set(object);
    atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
    atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
    return states;
}

static void orvanto_view_accessible_class_init(OrvantoViewAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = ViewAccessibleFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->initialize = ViewAccessibleInitialize;
    atk->get_n_children = ViewAccessibleChildren;
    atk->ref_child = ViewAccessibleChild;
    atk->ref_state_set = ViewAccessibleStates;
}

namespace {

// A link object: its hyperlink, and one action, activate, which opens it once the bus call that
// asked for it has been answered: opening may show a modal message box.

AtkHyperlink* GetHyperlink(AtkHyperlinkImpl* impl)
{
    return ATK_HYPERLINK(g_object_ref(reinterpret_cast<OrvantoLink*>(impl)->hyperlink));
}

void InitHyperlinkImpl(AtkHyperlinkImplIface* iface)
{
    iface->get_hyperlink = GetHyperlink;
}

gboolean ActivateLater(gpointer data)
{
    auto* link = static_cast<OrvantoLink*>(data);
    if (link->view) {
        if (AccessibleContent* content = ContentOf(link->view))
            content->ActivateAccessibleLink(link->index);
    }
    return G_SOURCE_REMOVE;
}

gboolean DoAction(AtkAction* action, gint index)
{
    if (index != 0)
        return FALSE;
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, ActivateLater, g_object_ref(action), g_object_unref);
    return TRUE;
}

gint GetNActions(AtkAction* /*action*/)
{
    return 1;
}

const gchar* GetActionName(AtkAction* /*action*/, gint index)
{
    return index == 0 ? "activate" : nullptr;
}

void InitAction(AtkActionIface* iface)
{
    iface->do_action = DoAction;
    iface->get_n_actions = GetNActions;
    iface->get_name = GetActionName;
}

}  // namespace

G_DEFINE_TYPE_WITH_CODE(OrvantoLink, orvanto_link, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_HYPERLINK_IMPL, InitHyperlinkImpl)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, InitAction))

static void orvanto_link_init(OrvantoLink* link)
{
    link->view = nullptr;
    link->index = 0;
    auto* hyperlink = reinterpret_cast<OrvantoHyperlink*>(g_object_new(HyperlinkType(), nullptr));
    hyperlink->link = link;
    link->hyperlink = ATK_HYPERLINK(hyperlink);
    atk_object_set_role(ATK_OBJECT(link), ATK_ROLE_LINK);
}

static void LinkFinalize(GObject* object)
{
    auto* link = reinterpret_cast<OrvantoLink*>(object);
    reinterpret_cast<OrvantoHyperlink*>(link->hyperlink)->link = nullptr;
    g_object_unref(link->hyperlink);
    G_OBJECT_CLASS(orvanto_link_parent_class)->finalize(object);
}

static gint LinkIndexInParent(AtkObject* object)
{
    return reinterpret_cast<OrvantoLink*>(object)->index;
}

static const gchar* LinkName(AtkObject* object)
{
    // The link's text, kept with the object as the toolkit expects of a name.
    auto* link = reinterpret_cast<OrvantoLink*>(object);
    AccessibleContent::Link data{};
    if (!LinkData(link, &data))
        return nullptr;
    const std::string text = TextOf(link->view);
    const glong length = g_utf8_strlen(text.c_str(), -1);
    const glong start = std::clamp<glong>(data.start, 0, length);
    const glong end = std::clamp<glong>(data.end, start, length);
    g_object_set_data_full(G_OBJECT(object), "orvanto-name", g_utf8_substring(text.c_str(), start, end), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), "orvanto-name"));
}

static AtkStateSet* LinkStates(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(orvanto_link_parent_class)->ref_state_set(object);
    auto* link = reinterpret_cast<OrvantoLink*>(object);
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE, ATK_STATE_VISIBLE,
                               ATK_STATE_SHOWING})
        atk_state_set_add_state(states, state);
    if (link->view && link->view->focusedLink == link->index)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

static void orvanto_link_class_init(OrvantoLinkClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = LinkFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_index_in_parent = LinkIndexInParent;
    atk->get_name = LinkName;
    atk->ref_state_set = LinkStates;
}

namespace {

OrvantoLink* LinkOf(AtkHyperlink* hyperlink)
{
    return reinterpret_cast<OrvantoHyperlink*>(hyperlink)->link;
}

gchar* HyperlinkUri(AtkHyperlink* hyperlink, gint index)
{
    AccessibleContent::Link data{};
    if (index != 0 || !LinkOf(hyperlink) || !LinkData(LinkOf(hyperlink), &data))
        return nullptr;
    AccessibleContent* content = ContentOf(LinkOf(hyperlink)->view);
    return g_strdup(ToUtf8(content->AccessibleEncoding(), std::string(static_cast<LPCSTR>(data.target))).c_str());
}

AtkObject* HyperlinkObject(AtkHyperlink* hyperlink, gint index)
{
    return index == 0 && LinkOf(hyperlink) ? ATK_OBJECT(LinkOf(hyperlink)) : nullptr;
}

gint HyperlinkStart(AtkHyperlink* hyperlink)
{
    AccessibleContent::Link data{};
    return LinkOf(hyperlink) && LinkData(LinkOf(hyperlink), &data) ? data.start : -1;
}

gint HyperlinkEnd(AtkHyperlink* hyperlink)
{
    AccessibleContent::Link data{};
    return LinkOf(hyperlink) && LinkData(LinkOf(hyperlink), &data) ? data.end : -1;
}

gboolean HyperlinkValid(AtkHyperlink* hyperlink)
{
    AccessibleContent::Link data{};
    return LinkOf(hyperlink) && LinkData(LinkOf(hyperlink), &data);
}

gint HyperlinkAnchors(AtkHyperlink* /*hyperlink*/)
{
    return 1;
}

}  // namespace

G_DEFINE_TYPE(OrvantoHyperlink, orvanto_hyperlink, ATK_TYPE_HYPERLINK)

static void orvanto_hyperlink_init(OrvantoHyperlink* hyperlink)
{
    hyperlink->link = nullptr;
}

static void orvanto_hyperlink_class_init(OrvantoHyperlinkClass* klass)
{
    AtkHyperlinkClass* atk = ATK_HYPERLINK_CLASS(klass);
    atk->get_uri = HyperlinkUri;
    atk->get_object = HyperlinkObject;
    atk->get_start_index = HyperlinkStart;
    atk->get_end_index = HyperlinkEnd;
    atk->is_valid = HyperlinkValid;
    atk->get_n_anchors = HyperlinkAnchors;
}

namespace {

GType ViewAccessibleType()
{
    return orvanto_view_accessible_get_type();
}

GType LinkType()
{
    return orvanto_link_get_type();
}

GType HyperlinkType()
{
    return orvanto_hyperlink_get_type();
}

}  // namespace

GtkWidget* NewViewArea(HWND hWnd)
{
    auto* area = reinterpret_cast<OrvantoViewArea*>(g_object_new(orvanto_view_area_get_type(), nullptr));
    area->hWnd = hWnd;
    // A screen reader may hold the widget past its window.
    g_signal_connect(area, "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                         reinterpret_cast<OrvantoViewArea*>(widget)->hWnd = nullptr;
                     }),
                     nullptr);
    return GTK_WIDGET(area);
}

void NotifyAccessibleFocus(HWND hWnd)
{
    if (!hWnd || !hWnd->client || !G_TYPE_CHECK_INSTANCE_TYPE(hWnd->client, orvanto_view_area_get_type()))
        return;
    AccessibleContent* content = dynamic_cast<AccessibleContent*>(hWnd->owner);
    if (!content)
        return;
    OrvantoViewAccessible* view = AsView(gtk_widget_get_accessible(hWnd->client));
    const int focused = content->AccessibleFocusedLink();
    if (focused == view->focusedLink)
        return;
    OrvantoLink* before = LinkObject(view, view->focusedLink);
    view->focusedLink = focused;
    if (before)
        atk_object_notify_state_change(ATK_OBJECT(before), ATK_STATE_FOCUSED, FALSE);
    if (OrvantoLink* now = LinkObject(view, focused))
        atk_object_notify_state_change(ATK_OBJECT(now), ATK_STATE_FOCUSED, TRUE);
}
