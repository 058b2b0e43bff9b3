#include "platform/accessible/AtkDocument.h"

#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <utility>

// GObject types in the toolkit's manner: an instance and a class record each.

struct OrvantoDocumentAccessible {
    GtkWidgetAccessible parent;
    // OrvantoDocumentLink objects, one a link of the document, made when first asked for.
    GPtrArray* links;
    int focusedLink;
};
struct OrvantoDocumentAccessibleClass {
    GtkWidgetAccessibleClass parentClass;
};

// A link as an accessible object of its own, child of the document's, as screen readers expect.
struct OrvantoDocumentLink {
    AtkObject parent;
    OrvantoDocumentAccessible* view;
    int index;
    AtkHyperlink* hyperlink;
};
struct OrvantoDocumentLinkClass {
    AtkObjectClass parentClass;
};

struct OrvantoDocumentHyperlink {
    AtkHyperlink parent;
    OrvantoDocumentLink* link;
};
struct OrvantoDocumentHyperlinkClass {
    AtkHyperlinkClass parentClass;
};

namespace {

GType ViewAccessibleType();
GType LinkType();
GType HyperlinkType();

// Where a widget class keeps the function that gives its widgets' documents.
GQuark DocumentOfQuark()
{
    return g_quark_from_static_string("orvanto-accessible-document-of");
}

OrvantoDocumentAccessible* AsView(gpointer object)
{
    return reinterpret_cast<OrvantoDocumentAccessible*>(object);
}

std::unique_ptr<AccessibleDocument> DocumentOf(OrvantoDocumentAccessible* view)
{
    GtkWidget* widget = view ? gtk_accessible_get_widget(GTK_ACCESSIBLE(view)) : nullptr;
    if (!widget)
        return nullptr;
    for (GType type = G_OBJECT_TYPE(widget); type; type = g_type_parent(type)) {
        if (gpointer documentOf = g_type_get_qdata(type, DocumentOfQuark()))
            return reinterpret_cast<AccessibleDocumentOf>(documentOf)(widget);
    }
    return nullptr;
}

int LinkCountOf(AccessibleDocument* document)
{
    return document ? std::max(0, document->LinkCount()) : 0;
}

// The link objects, as many as the document has links now.
GPtrArray* LinkObjects(OrvantoDocumentAccessible* view)
{
    const auto count = static_cast<guint>(LinkCountOf(DocumentOf(view).get()));
    if (view->links->len > count)
        g_ptr_array_set_size(view->links, count);
    while (view->links->len < count) {
        auto* link = reinterpret_cast<OrvantoDocumentLink*>(g_object_new(LinkType(), nullptr));
        link->view = view;
        link->index = static_cast<int>(view->links->len);
        atk_object_set_parent(ATK_OBJECT(link), ATK_OBJECT(view));
        g_ptr_array_add(view->links, link);
    }
    return view->links;
}

OrvantoDocumentLink* LinkObject(OrvantoDocumentAccessible* view, int index)
{
    GPtrArray* links = LinkObjects(view);
    if (index < 0 || static_cast<guint>(index) >= links->len)
        return nullptr;
    return static_cast<OrvantoDocumentLink*>(g_ptr_array_index(links, static_cast<guint>(index)));
}

// The data of link object link in document; false when the document has no such link (now).
bool LinkData(AccessibleDocument* document, OrvantoDocumentLink* link, AccessibleDocument::Link* data)
{
    if (!document || !link || link->index < 0 || link->index >= LinkCountOf(document))
        return false;
    std::vector<AccessibleDocument::Link> links = document->Links(link->index, 1);
    if (links.empty())
        return false;
    *data = std::move(links.front());
    return true;
}

bool LinkData(OrvantoDocumentLink* link, AccessibleDocument::Link* data)
{
    return link && LinkData(DocumentOf(link->view).get(), link, data);
}

// The document's text and its count of characters; empty without a document.
std::string TextOf(AccessibleDocument* document, glong* length)
{
    int characters = 0;
    std::string text = document ? document->Text(&characters) : std::string();
    *length = characters;
    return text;
}

// Text: the document's characters in reading order; there is no caret.

gchar* GetText(AtkText* text, gint start, gint end)
{
    glong length = 0;
    const std::string all = TextOf(DocumentOf(AsView(text)).get(), &length);
    const glong from = std::clamp<glong>(start, 0, length);
    const glong to = end < 0 ? length : std::clamp<glong>(end, from, length);
    return g_utf8_substring(all.c_str(), from, to);
}

gint GetCharacterCount(AtkText* text)
{
    glong length = 0;
    TextOf(DocumentOf(AsView(text)).get(), &length);
    return static_cast<gint>(length);
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset)
{
    glong length = 0;
    const std::string all = TextOf(DocumentOf(AsView(text)).get(), &length);
    if (offset < 0 || offset >= length)
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(all.c_str(), offset));
}

gint GetCaretOffset(AtkText* /*text*/)
{
    return -1;
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    glong length = 0;
    const std::string all = TextOf(DocumentOf(AsView(text)).get(), &length);
    *start = *end = -1;
    if (offset < 0 || offset >= length)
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
    OrvantoDocumentLink* link = LinkObject(AsView(hypertext), index);
    return link ? link->hyperlink : nullptr;
}

gint GetLinkIndex(AtkHypertext* hypertext, gint offset)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(hypertext));
    const int count = LinkCountOf(document.get());
    // All the links at once: the adapter may read the whole text to place them.
    const std::vector<AccessibleDocument::Link> links =
        count > 0 ? document->Links(0, count) : std::vector<AccessibleDocument::Link>();
    for (size_t i = 0; i < links.size(); ++i) {
        if (offset >= links[i].start && offset < links[i].end)
            return static_cast<gint>(i);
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

G_DEFINE_TYPE_WITH_CODE(OrvantoDocumentAccessible, orvanto_document_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, InitText)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_HYPERTEXT, InitHypertext))

static void orvanto_document_accessible_init(OrvantoDocumentAccessible* view)
{
    view->links = g_ptr_array_new_with_free_func(g_object_unref);
    view->focusedLink = -1;
}

static void ViewAccessibleFinalize(GObject* object)
{
    OrvantoDocumentAccessible* view = AsView(object);
    for (guint i = 0; i < view->links->len; ++i)
        static_cast<OrvantoDocumentLink*>(g_ptr_array_index(view->links, i))->view = nullptr;
    g_ptr_array_unref(view->links);
    G_OBJECT_CLASS(orvanto_document_accessible_parent_class)->finalize(object);
}

static void ViewAccessibleInitialize(AtkObject* object, gpointer data)
{
    ATK_OBJECT_CLASS(orvanto_document_accessible_parent_class)->initialize(object, data);
    atk_object_set_role(object, ATK_ROLE_DOCUMENT_TEXT);
}

static gint ViewAccessibleChildren(AtkObject* object)
{
    return static_cast<gint>(LinkObjects(AsView(object))->len);
}

static AtkObject* ViewAccessibleChild(AtkObject* object, gint index)
{
    OrvantoDocumentLink* link = LinkObject(AsView(object), index);
    return link ? ATK_OBJECT(g_object_ref(link)) : nullptr;
}

static AtkStateSet* ViewAccessibleStates(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(orvanto_document_accessible_parent_class)->ref_state_set(object);
    atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
    atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
    return states;
}

static void orvanto_document_accessible_class_init(OrvantoDocumentAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = ViewAccessibleFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->initialize = ViewAccessibleInitialize;
    atk->get_n_children = ViewAccessibleChildren;
    atk->ref_child = ViewAccessibleChild;
    atk->ref_state_set = ViewAccessibleStates;
}

namespace {

// A link object: its hyperlink, and one action, activate, which activates the link once the call
// that asked for it has returned: activating may run a dialog (a modal message box, a handler's).

AtkHyperlink* GetHyperlink(AtkHyperlinkImpl* impl)
{
    return ATK_HYPERLINK(g_object_ref(reinterpret_cast<OrvantoDocumentLink*>(impl)->hyperlink));
}

void InitHyperlinkImpl(AtkHyperlinkImplIface* iface)
{
    iface->get_hyperlink = GetHyperlink;
}

gboolean ActivateLater(gpointer data)
{
    auto* link = static_cast<OrvantoDocumentLink*>(data);
    if (link->view) {
        if (const std::unique_ptr<AccessibleDocument> document = DocumentOf(link->view))
            document->ActivateLink(link->index);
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

G_DEFINE_TYPE_WITH_CODE(OrvantoDocumentLink, orvanto_document_link, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_HYPERLINK_IMPL, InitHyperlinkImpl)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, InitAction))

static void orvanto_document_link_init(OrvantoDocumentLink* link)
{
    link->view = nullptr;
    link->index = 0;
    auto* hyperlink = reinterpret_cast<OrvantoDocumentHyperlink*>(g_object_new(HyperlinkType(), nullptr));
    hyperlink->link = link;
    link->hyperlink = ATK_HYPERLINK(hyperlink);
    atk_object_set_role(ATK_OBJECT(link), ATK_ROLE_LINK);
}

static void LinkFinalize(GObject* object)
{
    auto* link = reinterpret_cast<OrvantoDocumentLink*>(object);
    reinterpret_cast<OrvantoDocumentHyperlink*>(link->hyperlink)->link = nullptr;
    g_object_unref(link->hyperlink);
    G_OBJECT_CLASS(orvanto_document_link_parent_class)->finalize(object);
}

static gint LinkIndexInParent(AtkObject* object)
{
    return reinterpret_cast<OrvantoDocumentLink*>(object)->index;
}

static const gchar* LinkName(AtkObject* object)
{
    // The link's text, kept with the object as the toolkit expects of a name.
    auto* link = reinterpret_cast<OrvantoDocumentLink*>(object);
    const std::unique_ptr<AccessibleDocument> document = link->view ? DocumentOf(link->view) : nullptr;
    AccessibleDocument::Link data{};
    if (!LinkData(document.get(), link, &data))
        return nullptr;
    glong length = 0;
    const std::string text = TextOf(document.get(), &length);
    const glong start = std::clamp<glong>(data.start, 0, length);
    const glong end = std::clamp<glong>(data.end, start, length);
    g_object_set_data_full(G_OBJECT(object), "orvanto-name", g_utf8_substring(text.c_str(), start, end), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), "orvanto-name"));
}

static AtkStateSet* LinkStates(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(orvanto_document_link_parent_class)->ref_state_set(object);
    auto* link = reinterpret_cast<OrvantoDocumentLink*>(object);
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE, ATK_STATE_VISIBLE,
                               ATK_STATE_SHOWING})
        atk_state_set_add_state(states, state);
    if (link->view && link->view->focusedLink == link->index)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

static void orvanto_document_link_class_init(OrvantoDocumentLinkClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = LinkFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_index_in_parent = LinkIndexInParent;
    atk->get_name = LinkName;
    atk->ref_state_set = LinkStates;
}

namespace {

// The hyperlink: the link's target as its URI and the text it covers.

OrvantoDocumentLink* LinkOf(AtkHyperlink* hyperlink)
{
    return reinterpret_cast<OrvantoDocumentHyperlink*>(hyperlink)->link;
}

gchar* HyperlinkUri(AtkHyperlink* hyperlink, gint index)
{
    AccessibleDocument::Link data{};
    return index == 0 && LinkData(LinkOf(hyperlink), &data) ? g_strdup(data.target.c_str()) : nullptr;
}

AtkObject* HyperlinkObject(AtkHyperlink* hyperlink, gint index)
{
    return index == 0 && LinkOf(hyperlink) ? ATK_OBJECT(LinkOf(hyperlink)) : nullptr;
}

gint HyperlinkStart(AtkHyperlink* hyperlink)
{
    AccessibleDocument::Link data{};
    return LinkData(LinkOf(hyperlink), &data) ? data.start : -1;
}

gint HyperlinkEnd(AtkHyperlink* hyperlink)
{
    AccessibleDocument::Link data{};
    return LinkData(LinkOf(hyperlink), &data) ? data.end : -1;
}

gboolean HyperlinkValid(AtkHyperlink* hyperlink)
{
    AccessibleDocument::Link data{};
    return LinkData(LinkOf(hyperlink), &data);
}

gint HyperlinkAnchors(AtkHyperlink* /*hyperlink*/)
{
    return 1;
}

}  // namespace

G_DEFINE_TYPE(OrvantoDocumentHyperlink, orvanto_document_hyperlink, ATK_TYPE_HYPERLINK)

static void orvanto_document_hyperlink_init(OrvantoDocumentHyperlink* hyperlink)
{
    hyperlink->link = nullptr;
}

static void orvanto_document_hyperlink_class_init(OrvantoDocumentHyperlinkClass* klass)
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
    return orvanto_document_accessible_get_type();
}

GType LinkType()
{
    return orvanto_document_link_get_type();
}

GType HyperlinkType()
{
    return orvanto_document_hyperlink_get_type();
}

}  // namespace

void SetAtkDocument(GtkWidgetClass* klass, AccessibleDocumentOf documentOf)
{
    g_type_set_qdata(G_TYPE_FROM_CLASS(klass), DocumentOfQuark(), reinterpret_cast<gpointer>(documentOf));
    gtk_widget_class_set_accessible_type(klass, ViewAccessibleType());
}

void NotifyAtkFocusedLink(AtkObject* accessible, int focused)
{
    if (!G_TYPE_CHECK_INSTANCE_TYPE(accessible, ViewAccessibleType()))
        return;
    OrvantoDocumentAccessible* view = AsView(accessible);
    if (focused == view->focusedLink)
        return;
    OrvantoDocumentLink* before = LinkObject(view, view->focusedLink);
    view->focusedLink = focused;
    if (before)
        atk_object_notify_state_change(ATK_OBJECT(before), ATK_STATE_FOCUSED, FALSE);
    if (OrvantoDocumentLink* now = LinkObject(view, focused))
        atk_object_notify_state_change(ATK_OBJECT(now), ATK_STATE_FOCUSED, TRUE);
}
