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
    // The text's length as a reader last read it or was told, -1 while none has: what a
    // replacement removes.
    int shownLength;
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
        // The link names the document its parent without holding it (LinkParent), as the
        // document holds the link: a reference each way would keep both alive for ever.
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

// The range's extents, from the characters' runs.
void GetRangeExtents(AtkText* text, gint start, gint end, AtkCoordType coords, AtkTextRectangle* rect);

// Text: the document's characters as shown, in reading order.

gchar* GetText(AtkText* text, gint start, gint end)
{
    glong length = 0;
    const std::string all = TextOf(DocumentOf(AsView(text)).get(), &length);
    AsView(text)->shownLength = static_cast<int>(length);
    const glong from = std::clamp<glong>(start, 0, length);
    const glong to = end < 0 ? length : std::clamp<glong>(end, from, length);
    return g_utf8_substring(all.c_str(), from, to);
}

gint GetCharacterCount(AtkText* text)
{
    glong length = 0;
    TextOf(DocumentOf(AsView(text)).get(), &length);
    AsView(text)->shownLength = static_cast<int>(length);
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

gint GetCaretOffset(AtkText* text)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    return document ? document->Caret() : -1;
}

gboolean SetCaretOffset(AtkText* text, gint offset)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    return document && document->SetCaret(offset);
}

// The unit around offset of the starts given, ascending: from the last start at or before it to
// the next, the text's ends where there is none.
std::pair<int, int> Around(const std::vector<int>& starts, int offset, int length)
{
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    const int from = next == starts.begin() ? 0 : *(next - 1);
    return {from, next == starts.end() ? length : *next};
}

// The paragraph around offset: a line break's "\n" ends one.
std::pair<int, int> ParagraphAround(const std::string& all, int offset, int length)
{
    const gchar* begin = all.c_str();
    const gchar* at = g_utf8_offset_to_pointer(begin, offset);
    const gchar* from = at;
    while (from > begin && from[-1] != '\n')
        --from;
    const size_t after = all.find('\n', static_cast<size_t>(at - begin));
    return {static_cast<int>(g_utf8_pointer_to_offset(begin, from)),
            after == std::string::npos ? length : static_cast<int>(g_utf8_pointer_to_offset(begin, begin + after)) + 1};
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    glong length = 0;
    const std::string all = TextOf(document.get(), &length);
    *start = *end = -1;
    if (offset < 0 || offset > length || (offset == length && granularity == ATK_TEXT_GRANULARITY_CHAR))
        return nullptr;
    // At the end of the text, the last unit.
    const int at = std::max(0, std::min<int>(offset, static_cast<int>(length) - 1));
    std::pair<int, int> unit{at, at + 1};
    switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
        break;
    case ATK_TEXT_GRANULARITY_WORD:
        unit = Around(document->Starts(AccessibleDocument::Unit::Word), at, static_cast<int>(length));
        break;
    case ATK_TEXT_GRANULARITY_SENTENCE:
        unit = Around(document->Starts(AccessibleDocument::Unit::Sentence), at, static_cast<int>(length));
        break;
    case ATK_TEXT_GRANULARITY_LINE:
        unit = Around(document->Starts(AccessibleDocument::Unit::Line), at, static_cast<int>(length));
        break;
    case ATK_TEXT_GRANULARITY_PARAGRAPH:
        unit = ParagraphAround(all, at, static_cast<int>(length));
        break;
    default:
        return nullptr;
    }
    if (length == 0)
        unit = {0, 0};
    *start = unit.first;
    *end = unit.second;
    return g_utf8_substring(all.c_str(), unit.first, unit.second);
}

// The older question by boundary, as some readers still ask it: a boundary's start and end
// both read as the unit that starts there.
gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    AtkTextGranularity granularity = ATK_TEXT_GRANULARITY_CHAR;
    switch (boundary) {
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END:
        granularity = ATK_TEXT_GRANULARITY_WORD;
        break;
    case ATK_TEXT_BOUNDARY_SENTENCE_START:
    case ATK_TEXT_BOUNDARY_SENTENCE_END:
        granularity = ATK_TEXT_GRANULARITY_SENTENCE;
        break;
    case ATK_TEXT_BOUNDARY_LINE_START:
    case ATK_TEXT_BOUNDARY_LINE_END:
        granularity = ATK_TEXT_GRANULARITY_LINE;
        break;
    default:
        break;
    }
    return GetStringAtOffset(text, offset, granularity, start, end);
}

// Where the widget's pixels stand in the coordinates asked for.
void WidgetOrigin(OrvantoDocumentAccessible* view, AtkCoordType coords, int* x, int* y)
{
    *x = *y = 0;
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(view));
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window)
        return;
    gdk_window_get_origin(window, x, y);
    if (!gtk_widget_get_has_window(widget)) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        *x += allocation.x;
        *y += allocation.y;
    }
    if (coords == ATK_XY_WINDOW) {
        int topX = 0;
        int topY = 0;
        gdk_window_get_origin(gdk_window_get_toplevel(window), &topX, &topY);
        *x -= topX;
        *y -= topY;
    }
}

// The run whose text holds offset, or the last that starts before it; -1 before the first.
int RunAt(const std::vector<AccessibleDocument::Run>& runs, int offset)
{
    const auto after = std::upper_bound(runs.begin(), runs.end(), offset,
                                        [](int at, const AccessibleDocument::Run& run) { return at < run.start; });
    return static_cast<int>(after - runs.begin()) - 1;
}

// The widget rectangle of characters from to to of run (its characters, to past from), from
// the run's edges.
GdkRectangle RunSpan(AccessibleDocument& document, const std::vector<AccessibleDocument::Run>& runs, int run,
                     int from, int to)
{
    const AccessibleDocument::Run& shown = runs[static_cast<size_t>(run)];
    const std::vector<int> edges = document.CharacterEdges(run);
    auto edge = [&](int offset) {
        const auto index = static_cast<size_t>(std::clamp(offset - shown.start, 0, shown.end - shown.start));
        return index < edges.size() ? edges[index] : shown.x + shown.width;
    };
    const int left = std::min(edge(from), edge(to));
    const int right = std::max(edge(from), edge(to));
    return GdkRectangle{left, shown.y, right - left, shown.height};
}

void GetCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    *x = *y = *width = *height = -1;
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    if (!document || offset < 0)
        return;
    const std::vector<AccessibleDocument::Run> runs = document->Runs();
    const int run = RunAt(runs, offset);
    if (run < 0)
        return;
    // A "\n" or a dropped blank between runs stands where the run before it ends, no wider.
    const int end = runs[static_cast<size_t>(run)].end;
    const GdkRectangle rect = offset < end ? RunSpan(*document, runs, run, offset, offset + 1)
                                           : RunSpan(*document, runs, run, end, end);
    int originX = 0;
    int originY = 0;
    WidgetOrigin(AsView(text), coords, &originX, &originY);
    *x = rect.x + originX;
    *y = rect.y + originY;
    *width = rect.width;
    *height = rect.height;
}

void GetRangeExtents(AtkText* text, gint start, gint end, AtkCoordType coords, AtkTextRectangle* rect)
{
    *rect = AtkTextRectangle{-1, -1, -1, -1};
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    if (!document || start < 0 || end <= start)
        return;
    const std::vector<AccessibleDocument::Run> runs = document->Runs();
    GdkRectangle bounds{0, 0, 0, 0};
    bool any = false;
    for (int run = std::max(0, RunAt(runs, start)); run < static_cast<int>(runs.size()); ++run) {
        const AccessibleDocument::Run& shown = runs[static_cast<size_t>(run)];
        if (shown.start >= end)
            break;
        const int from = std::max(start, shown.start);
        const int to = std::min(end, shown.end);
        if (from >= to)
            continue;
        const GdkRectangle span = RunSpan(*document, runs, run, from, to);
        if (any)
            gdk_rectangle_union(&bounds, &span, &bounds);
        else
            bounds = span;
        any = true;
    }
    if (!any)
        return;
    int originX = 0;
    int originY = 0;
    WidgetOrigin(AsView(text), coords, &originX, &originY);
    *rect = AtkTextRectangle{bounds.x + originX, bounds.y + originY, bounds.width, bounds.height};
}

gint GetOffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    if (!document)
        return -1;
    int originX = 0;
    int originY = 0;
    WidgetOrigin(AsView(text), coords, &originX, &originY);
    x -= originX;
    y -= originY;
    const std::vector<AccessibleDocument::Run> runs = document->Runs();
    for (size_t run = 0; run < runs.size(); ++run) {
        const AccessibleDocument::Run& shown = runs[run];
        if (x < shown.x || x >= shown.x + shown.width || y < shown.y || y >= shown.y + shown.height)
            continue;
        const std::vector<int> edges = document->CharacterEdges(static_cast<int>(run));
        for (size_t i = 0; i + 1 < edges.size(); ++i) {
            if (x >= std::min(edges[i], edges[i + 1]) && x < std::max(edges[i], edges[i + 1]))
                return shown.start + static_cast<int>(i);
        }
        return shown.end > shown.start ? shown.end - 1 : shown.start;
    }
    return -1;
}

AtkAttributeSet* AddAttribute(AtkAttributeSet* set, AtkTextAttribute attribute, gchar* value)
{
    auto* pair = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
    pair->name = g_strdup(atk_text_attribute_get_name(attribute));
    pair->value = value;
    return g_slist_prepend(set, pair);
}

AtkAttributeSet* AttributeSet(const AccessibleDocument::Attributes& attributes)
{
    AtkAttributeSet* set = nullptr;
    set = AddAttribute(set, ATK_TEXT_ATTR_FAMILY_NAME, g_strdup(attributes.family.c_str()));
    set = AddAttribute(set, ATK_TEXT_ATTR_SIZE, g_strdup_printf("%g", attributes.points));
    set = AddAttribute(set, ATK_TEXT_ATTR_WEIGHT, g_strdup(attributes.bold ? "700" : "400"));
    set = AddAttribute(set, ATK_TEXT_ATTR_STYLE, g_strdup(attributes.italic ? "italic" : "normal"));
    set = AddAttribute(set, ATK_TEXT_ATTR_UNDERLINE, g_strdup(attributes.underline ? "single" : "none"));
    // As GTK's own text views give colours: 16 bits a channel.
    set = AddAttribute(set, ATK_TEXT_ATTR_FG_COLOR,
                       g_strdup_printf("%u,%u,%u", attributes.red * 257u, attributes.green * 257u, attributes.blue * 257u));
    return set;
}

AtkAttributeSet* GetRunAttributes(AtkText* text, gint offset, gint* start, gint* end)
{
    *start = *end = -1;
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    glong length = 0;
    TextOf(document.get(), &length);
    if (!document || offset < 0 || offset >= length)
        return nullptr;
    const std::vector<AccessibleDocument::Run> runs = document->Runs();
    const int run = RunAt(runs, offset);
    if (run >= 0 && offset < runs[static_cast<size_t>(run)].end) {
        *start = runs[static_cast<size_t>(run)].start;
        *end = runs[static_cast<size_t>(run)].end;
        return AttributeSet(document->RunAttributes(run));
    }
    // Between runs (a line's "\n"): the text's defaults, as far as the next run.
    *start = run >= 0 ? runs[static_cast<size_t>(run)].end : 0;
    *end = run + 1 < static_cast<int>(runs.size()) ? runs[static_cast<size_t>(run + 1)].start : static_cast<int>(length);
    return AttributeSet(document->DefaultAttributes());
}

AtkAttributeSet* GetDefaultAttributes(AtkText* text)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    return document ? AttributeSet(document->DefaultAttributes()) : nullptr;
}

// The selection: one at most, as a label has. A widget that does not select has none and
// refuses to make one.

gint GetNSelections(AtkText* text)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    int start = 0;
    int end = 0;
    return document && document->Selection(&start, &end) ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint selection, gint* start, gint* end)
{
    *start = *end = 0;
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    int from = 0;
    int to = 0;
    if (selection != 0 || !document || !document->Selection(&from, &to))
        return nullptr;
    *start = from;
    *end = to;
    glong length = 0;
    const std::string all = TextOf(document.get(), &length);
    return g_utf8_substring(all.c_str(), std::clamp<glong>(from, 0, length), std::clamp<glong>(to, from, length));
}

// The range [start, end) in either order; false for no place of the text.
bool SelectRange(AccessibleDocument* document, gint start, gint end)
{
    glong length = 0;
    TextOf(document, &length);
    if (start < 0 || end < 0 || start > length || end > length)
        return false;
    return document->Select(std::min(start, end), std::max(start, end));
}

gboolean AddSelection(AtkText* text, gint start, gint end)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    int from = 0;
    int to = 0;
    // A second selection would have to replace the first: only set_selection does that.
    if (!document || document->Selection(&from, &to))
        return FALSE;
    return SelectRange(document.get(), start, end);
}

gboolean RemoveSelection(AtkText* text, gint selection)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    int from = 0;
    int to = 0;
    if (selection != 0 || !document || !document->Selection(&from, &to))
        return FALSE;
    return document->Select(to, to);
}

gboolean SetSelection(AtkText* text, gint selection, gint start, gint end)
{
    const std::unique_ptr<AccessibleDocument> document = DocumentOf(AsView(text));
    return selection == 0 && document && SelectRange(document.get(), start, end);
}

void InitText(AtkTextIface* iface)
{
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_caret_offset = GetCaretOffset;
    iface->set_caret_offset = SetCaretOffset;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_text_at_offset = GetTextAtOffset;
    iface->get_character_extents = GetCharacterExtents;
    iface->get_range_extents = GetRangeExtents;
    iface->get_offset_at_point = GetOffsetAtPoint;
    iface->get_run_attributes = GetRunAttributes;
    iface->get_default_attributes = GetDefaultAttributes;
    iface->get_n_selections = GetNSelections;
    iface->get_selection = GetSelection;
    iface->add_selection = AddSelection;
    iface->remove_selection = RemoveSelection;
    iface->set_selection = SetSelection;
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
    view->shownLength = -1;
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

static const gchar* ViewAccessibleName(AtkObject* object)
{
    if (const gchar* name = ATK_OBJECT_CLASS(orvanto_document_accessible_parent_class)->get_name(object))
        return name;
    // Unnamed, the document is called as its window is.
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    return top && GTK_IS_WINDOW(top) ? gtk_window_get_title(GTK_WINDOW(top)) : nullptr;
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
    atk->get_name = ViewAccessibleName;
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

// Where the link stands: the bounds of its runs.
void GetLinkExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    *x = *y = *width = *height = -1;
    auto* link = reinterpret_cast<OrvantoDocumentLink*>(component);
    AccessibleDocument::Link data{};
    if (!link->view || !LinkData(link, &data))
        return;
    AtkTextRectangle rect{-1, -1, -1, -1};
    GetRangeExtents(ATK_TEXT(link->view), data.start, data.end, coords, &rect);
    *x = rect.x;
    *y = rect.y;
    *width = rect.width;
    *height = rect.height;
}

gboolean GrabLinkFocus(AtkComponent* /*component*/)
{
    return FALSE;
}

void InitComponent(AtkComponentIface* iface)
{
    iface->get_extents = GetLinkExtents;
    iface->grab_focus = GrabLinkFocus;
}

}  // namespace

G_DEFINE_TYPE_WITH_CODE(OrvantoDocumentLink, orvanto_document_link, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_HYPERLINK_IMPL, InitHyperlinkImpl)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, InitAction)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, InitComponent))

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

static AtkObject* LinkParent(AtkObject* object)
{
    OrvantoDocumentAccessible* view = reinterpret_cast<OrvantoDocumentLink*>(object)->view;
    return view ? ATK_OBJECT(view) : nullptr;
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
    atk->get_parent = LinkParent;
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

void NotifyAtkCaretMoved(AtkObject* accessible, int caret)
{
    if (G_TYPE_CHECK_INSTANCE_TYPE(accessible, ViewAccessibleType()))
        g_signal_emit_by_name(accessible, "text-caret-moved", caret);
}

void NotifyAtkSelectionChanged(AtkObject* accessible)
{
    if (G_TYPE_CHECK_INSTANCE_TYPE(accessible, ViewAccessibleType()))
        g_signal_emit_by_name(accessible, "text-selection-changed");
}

void NotifyAtkDocumentReplaced(AtkObject* accessible)
{
    if (!G_TYPE_CHECK_INSTANCE_TYPE(accessible, ViewAccessibleType()))
        return;
    OrvantoDocumentAccessible* view = AsView(accessible);
    // The link objects held elsewhere go stale; new ones stand for the new document's links.
    g_ptr_array_set_size(view->links, 0);
    view->focusedLink = -1;
    // The text is read anew only for a reader that has read it before: reading a large
    // document's text at every layout would cost everyone, screen reader or not.
    const int removed = view->shownLength;
    if (removed >= 0) {
        glong length = 0;
        TextOf(DocumentOf(view).get(), &length);
        view->shownLength = static_cast<int>(length);
        if (removed > 0)
            g_signal_emit_by_name(accessible, "text-changed::delete", 0, removed);
        if (length > 0)
            g_signal_emit_by_name(accessible, "text-changed::insert", 0, static_cast<gint>(length));
    }
    g_signal_emit_by_name(accessible, "visible-data-changed");
    g_object_notify(G_OBJECT(accessible), "accessible-name");
}
