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

    std::vector<Run> Runs() override
    {
        int dx = 0;
        int dy = 0;
        markup_view_scroll_offsets(view_, &dx, &dy);
        std::vector<Run> runs;
        const int count = markup_document_text_run_count(document_);
        for (int i = 0; i < count; ++i) {
            const MarkupTextRun run = markup_document_text_run(document_, i);
            runs.push_back(Run{run.start, run.end, run.rect.x - dx, run.rect.y - dy, run.rect.width, run.rect.height});
        }
        return runs;
    }

    std::vector<int> CharacterEdges(int run) override
    {
        int dx = 0;
        int dy = 0;
        markup_view_scroll_offsets(view_, &dx, &dy);
        int count = 0;
        int* edges = markup_document_character_edges(document_, run, &count);
        std::vector<int> shown;
        for (int i = 0; i < count; ++i)
            shown.push_back(edges[i] - dx);
        g_free(edges);
        return shown;
    }

    Attributes RunAttributes(int run) override { return AttributesOf(markup_document_text_run(document_, run)); }

    Attributes DefaultAttributes() override { return AttributesOf(markup_document_base_style()); }

    static Attributes AttributesOf(const MarkupTextRun& shown)
    {
        Attributes attributes;
        attributes.family = shown.family;
        attributes.points = shown.points;
        attributes.bold = shown.bold;
        attributes.italic = shown.italic;
        attributes.underline = shown.underline;
        attributes.red = shown.red;
        attributes.green = shown.green;
        attributes.blue = shown.blue;
        return attributes;
    }

    std::vector<int> Starts(Unit unit) override
    {
        int count = 0;
        const int* starts = markup_document_text_starts(
            document_, unit == Unit::Word ? MARKUP_UNIT_WORD : unit == Unit::Sentence ? MARKUP_UNIT_SENTENCE : MARKUP_UNIT_LINE,
            &count);
        return std::vector<int>(starts, starts + count);
    }

    int Caret() override { return markup_view_caret(view_); }
    bool SetCaret(int offset) override { return markup_view_set_caret(view_, offset); }
    bool Selection(int* start, int* end) override { return markup_view_selection(view_, start, end); }
    bool Select(int start, int end) override { return markup_view_select(view_, start, end); }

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

void markup_view_accessible_caret_moved(AtkObject* accessible, int caret)
{
    NotifyAtkCaretMoved(accessible, caret);
}

void markup_view_accessible_selection_changed(AtkObject* accessible)
{
    NotifyAtkSelectionChanged(accessible);
}

void markup_view_accessible_replaced(AtkObject* accessible)
{
    NotifyAtkDocumentReplaced(accessible);
}
