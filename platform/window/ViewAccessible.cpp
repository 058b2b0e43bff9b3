#include "platform/window/ViewAccessible.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessible/AtkDocument.h"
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

namespace {

// The window owner's content, which outlives the question it answers.
class ContentDocument final : public AccessibleDocument {
public:
    explicit ContentDocument(AccessibleContent& content) : content_(content) {}

    std::string Text(int* characters) override { return content_.Text(characters); }
    int LinkCount() override { return content_.LinkCount(); }
    std::vector<Link> Links(int first, int count) override { return content_.Links(first, count); }
    void ActivateLink(int link) override { content_.ActivateLink(link); }
    std::vector<Run> Runs() override { return content_.Runs(); }
    std::vector<int> CharacterEdges(int run) override { return content_.CharacterEdges(run); }
    Attributes RunAttributes(int run) override { return content_.RunAttributes(run); }
    Attributes DefaultAttributes() override { return content_.DefaultAttributes(); }
    std::vector<int> Starts(Unit unit) override { return content_.Starts(unit); }
    int Caret() override { return content_.Caret(); }
    bool SetCaret(int offset) override { return content_.SetCaret(offset); }
    bool Selection(int* start, int* end) override { return content_.Selection(start, end); }
    bool Select(int start, int end) override { return content_.Select(start, end); }

private:
    AccessibleContent& content_;
};

std::unique_ptr<AccessibleDocument> DocumentOfArea(GtkWidget* widget)
{
    HWND hWnd = reinterpret_cast<OrvantoViewArea*>(widget)->hWnd;
    AccessibleContent* content = hWnd ? dynamic_cast<AccessibleContent*>(hWnd->owner) : nullptr;
    return content ? std::make_unique<ContentDocument>(*content) : nullptr;
}

}  // namespace

G_DEFINE_TYPE(OrvantoViewArea, orvanto_view_area, GTK_TYPE_DRAWING_AREA)

static void orvanto_view_area_init(OrvantoViewArea* area)
{
    area->hWnd = nullptr;
}

static void orvanto_view_area_class_init(OrvantoViewAreaClass* klass)
{
    SetAtkDocument(GTK_WIDGET_CLASS(klass), DocumentOfArea);
}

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

namespace {

// The view area's accessible object and its content; null for a window that has none.
AtkObject* AccessibleOf(HWND hWnd, AccessibleContent** content)
{
    if (!hWnd || !hWnd->client || !G_TYPE_CHECK_INSTANCE_TYPE(hWnd->client, orvanto_view_area_get_type()))
        return nullptr;
    *content = dynamic_cast<AccessibleContent*>(hWnd->owner);
    return *content ? gtk_widget_get_accessible(hWnd->client) : nullptr;
}

}  // namespace

void NotifyAccessibleFocus(HWND hWnd)
{
    AccessibleContent* content = nullptr;
    if (AtkObject* accessible = AccessibleOf(hWnd, &content))
        NotifyAtkFocusedLink(accessible, content->AccessibleFocusedLink());
}

void NotifyAccessibleCaret(HWND hWnd)
{
    AccessibleContent* content = nullptr;
    if (AtkObject* accessible = AccessibleOf(hWnd, &content))
        NotifyAtkCaretMoved(accessible, content->Caret());
}

void NotifyAccessibleSelection(HWND hWnd)
{
    AccessibleContent* content = nullptr;
    if (AtkObject* accessible = AccessibleOf(hWnd, &content))
        NotifyAtkSelectionChanged(accessible);
}

void NotifyAccessibleContentReplaced(HWND hWnd)
{
    AccessibleContent* content = nullptr;
    if (AtkObject* accessible = AccessibleOf(hWnd, &content))
        NotifyAtkDocumentReplaced(accessible);
}
