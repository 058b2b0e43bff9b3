// The widget's adapter to the ATK objects of platform/accessible: its laid-out document, whose
// text is UTF-8 and whose links are placed in characters already.
#include "gtk/MarkupViewAccessible.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/accessible/AtkDocument.h"

namespace {

class ViewDocument final : public AccessibleDocument {
public:
    ViewDocument(OrvantoMarkupView* view, MarkupDocument* document) : view_(view), document_(document) {}

    std::string Text(int* characters) override
    {
        const gchar* text = markup_document_text(document_);
        *characters = static_cast<int>(g_utf8_strlen(text, -1));
        return text;
    }

    int LinkCount() override { return markup_document_link_count(document_); }

    std::vector<Link> Links(int first, int count) override
    {
        std::vector<Link> links;
        for (int i = first; i < first + count; ++i) {
            const MarkupLink link = markup_document_link(document_, i);
            links.push_back(Link{link.start, link.end, link.target});
        }
        return links;
    }

    void ActivateLink(int link) override { markup_view_activate(view_, link); }

private:
    OrvantoMarkupView* view_;
    MarkupDocument* document_;
};

std::unique_ptr<AccessibleDocument> DocumentOfView(GtkWidget* widget)
{
    OrvantoMarkupView* view = ORVANTO_MARKUP_VIEW(widget);
    MarkupDocument* document = markup_view_document(view);
    return document ? std::make_unique<ViewDocument>(view, document) : nullptr;
}

}  // namespace

void markup_view_accessible_set_up(GtkWidgetClass* widget_class)
{
    SetAtkDocument(widget_class, DocumentOfView);
}

void markup_view_accessible_focus_link(AtkObject* accessible, int focused)
{
    NotifyAtkFocusedLink(accessible, focused);
}
