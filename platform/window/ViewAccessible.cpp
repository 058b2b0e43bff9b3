#include "platform/window/ViewAccessible.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessible/AtkDocument.h"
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

namespace {

// The content's encoding is known here alone: the rest of the adapter, and the ATK objects, have
// UTF-8 and characters.

// A string of the content (its text, a link's target) as UTF-8.
std::string ContentToUtf8(AccessibleContent& content, const CString& text)
{
    return ToUtf8(content.AccessibleEncoding(), std::string(static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength())));
}

// Where each byte position of the content's text stands in characters of its UTF-8; empty, and
// the text not even read, in an encoding of one byte a character, where the two are the same.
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

// A window owner's AccessibleContent as screen readers read it: in UTF-8, counted in characters.
class ContentDocument final : public AccessibleDocument {
public:
    explicit ContentDocument(AccessibleContent& content) : content_(content) {}

    std::string Text(int* characters) override
    {
        std::string text = ContentToUtf8(content_, content_.AccessibleText());
        *characters = static_cast<int>(g_utf8_strlen(text.c_str(), -1));
        return text;
    }

    int LinkCount() override { return content_.AccessibleLinkCount(); }

    std::vector<Link> Links(int first, int count) override
    {
        // The text is counted once for all the links.
        const std::vector<int> characterAt = CharacterOffsets(content_);
        std::vector<Link> links;
        links.reserve(static_cast<size_t>(std::max(0, count)));
        for (int i = first; i < first + count; ++i) {
            const AccessibleContent::Link link = content_.AccessibleLink(i);
            links.push_back(Link{InCharacters(link.start, characterAt), InCharacters(link.end, characterAt),
                                 ContentToUtf8(content_, link.target)});
        }
        return links;
    }

    void ActivateLink(int link) override { content_.ActivateAccessibleLink(link); }

private:
    // Byte position of the content's text in characters.
    static int InCharacters(int position, const std::vector<int>& characterAt)
    {
        if (characterAt.empty())
            return position;
        const auto last = static_cast<int>(characterAt.size()) - 1;
        return characterAt[static_cast<size_t>(std::clamp(position, 0, last))];
    }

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

void NotifyAccessibleFocus(HWND hWnd)
{
    if (!hWnd || !hWnd->client || !G_TYPE_CHECK_INSTANCE_TYPE(hWnd->client, orvanto_view_area_get_type()))
        return;
    AccessibleContent* content = dynamic_cast<AccessibleContent*>(hWnd->owner);
    if (!content)
        return;
    AtkObject* accessible = gtk_widget_get_accessible(hWnd->client);
    NotifyAtkFocusedLink(accessible, content->AccessibleFocusedLink());
}
