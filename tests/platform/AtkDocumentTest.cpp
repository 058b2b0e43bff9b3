// The ATK objects of platform/accessible over a document of the test's own, asked through ATK as
// the accessibility bridge asks: text by characters and lines, links that go stale when the
// document loses them, the focus from link to link, activation from the main loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessible/AtkDocument.h"

namespace {

using Strings = std::vector<std::string>;

// What the test's document holds; the widget's document reads it at each question.
struct Content {
    bool present = true;
    std::string text;
    std::vector<AccessibleDocument::Link> links;
    // Overrides the count of links when set.
    bool countOverridden = false;
    int count = 0;
    std::vector<int> activated;
    // Every character of a run 10 pixels wide.
    std::vector<AccessibleDocument::Run> runs;
    std::vector<AccessibleDocument::Attributes> attributes;
    AccessibleDocument::Attributes defaults;
    std::vector<int> starts[3];
    int caret = 0;
    // The selection as the widget keeps it; one that does not select refuses to make one.
    bool selectable = true;
    int selectionStart = 0;
    int selectionEnd = 0;
};

class ContentDocument final : public AccessibleDocument {
public:
    explicit ContentDocument(Content& content) : content_(content) {}

    std::string Text(int* characters) override
    {
        *characters = static_cast<int>(g_utf8_strlen(content_.text.c_str(), -1));
        return content_.text;
    }
    int LinkCount() override
    {
        return content_.countOverridden ? content_.count : static_cast<int>(content_.links.size());
    }
    std::vector<Link> Links(int first, int count) override
    {
        return std::vector<Link>(content_.links.begin() + first, content_.links.begin() + first + count);
    }
    void ActivateLink(int link) override { content_.activated.push_back(link); }
    std::vector<Run> Runs() override { return content_.runs; }
    std::vector<int> CharacterEdges(int run) override
    {
        const Run& shown = content_.runs[static_cast<size_t>(run)];
        std::vector<int> edges;
        for (int i = 0; i <= shown.end - shown.start; ++i)
            edges.push_back(shown.x + 10 * i);
        return edges;
    }
    Attributes RunAttributes(int run) override { return content_.attributes[static_cast<size_t>(run)]; }
    Attributes DefaultAttributes() override { return content_.defaults; }
    std::vector<int> Starts(Unit unit) override { return content_.starts[static_cast<int>(unit)]; }
    int Caret() override { return content_.caret; }
    bool SetCaret(int offset) override
    {
        if (offset < 0 || offset > 12)
            return false;
        content_.caret = offset;
        return true;
    }
    bool Selection(int* start, int* end) override
    {
        *start = content_.selectionStart;
        *end = content_.selectionEnd;
        return content_.selectable && *start != *end;
    }
    bool Select(int start, int end) override
    {
        if (!content_.selectable)
            return false;
        content_.selectionStart = start;
        content_.selectionEnd = end;
        return true;
    }

private:
    Content& content_;
};

std::unique_ptr<AccessibleDocument> DocumentOf(GtkWidget* widget)
{
    auto* content = static_cast<Content*>(g_object_get_data(G_OBJECT(widget), "content"));
    return content && content->present ? std::make_unique<ContentDocument>(*content) : nullptr;
}

}  // namespace

struct TestDocumentArea {
    GtkDrawingArea parent;
};
struct TestDocumentAreaClass {
    GtkDrawingAreaClass parentClass;
};

G_DEFINE_TYPE(TestDocumentArea, test_document_area, GTK_TYPE_DRAWING_AREA)

static void test_document_area_init(TestDocumentArea* /*area*/) {}

static void test_document_area_class_init(TestDocumentAreaClass* klass)
{
    SetAtkDocument(GTK_WIDGET_CLASS(klass), DocumentOf);
}

namespace {

std::string Take(gchar* text)
{
    std::string taken = text ? text : "<null>";
    g_free(text);
    return taken;
}

void RunIdle()
{
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

class AtkDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }

    void SetUp() override
    {
        // Lines of two- and one-byte characters: offsets count characters, not bytes.
        content_.text = "\xCE\xB1 b\n\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82\nend";
        content_.links = {{0, 1, "first"}, {4, 8, "https://example.org/caf\xC3\xA9"}};
        content_.runs = {{0, 3, 5, 5, 30, 10}, {4, 8, 5, 16, 40, 10}, {9, 12, 5, 27, 30, 10}};
        content_.defaults.family = "Serif";
        content_.defaults.points = 10;
        AccessibleDocument::Attributes boldRed = content_.defaults;
        boldRed.bold = true;
        boldRed.red = 255;
        content_.attributes = {content_.defaults, boldRed, content_.defaults};
        content_.starts[static_cast<int>(AccessibleDocument::Unit::Word)] = {0, 2, 4, 9};
        content_.starts[static_cast<int>(AccessibleDocument::Unit::Sentence)] = {0, 4};
        content_.starts[static_cast<int>(AccessibleDocument::Unit::Line)] = {0, 4, 9};
        widget_ = GTK_WIDGET(g_object_ref_sink(g_object_new(test_document_area_get_type(), nullptr)));
        g_object_set_data(G_OBJECT(widget_), "content", &content_);
        accessible_ = gtk_widget_get_accessible(widget_);
    }

    void TearDown() override
    {
        if (widget_) {
            gtk_widget_destroy(widget_);
            g_object_unref(widget_);
        }
        RunIdle();
    }

    AtkObject* Child(int index)
    {
        AtkObject* child = atk_object_ref_accessible_child(accessible_, index);
        if (child)
            g_object_unref(child);  // the document's array keeps it
        return child;
    }

    Content content_;
    GtkWidget* widget_ = nullptr;
    AtkObject* accessible_ = nullptr;
};

TEST_F(AtkDocumentTest, TextIsReadInCharactersClampedAndByLinesWithTheBreakThatEndsThem)
{
    EXPECT_EQ(atk_object_get_role(accessible_), ATK_ROLE_DOCUMENT_TEXT);
    AtkStateSet* states = atk_object_ref_state_set(accessible_);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_READ_ONLY));
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_MULTI_LINE));
    g_object_unref(states);
    ASSERT_TRUE(ATK_IS_TEXT(accessible_));
    AtkText* text = ATK_TEXT(accessible_);
    EXPECT_EQ(atk_text_get_character_count(text), 12);

    const struct {
        int start;
        int end;
        const char* text;
    } ranges[] = {{0, -1, "\xCE\xB1 b\n\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82\nend"},
                  {0, 2, "\xCE\xB1 "},
                  {4, 8, "\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82"},
                  {9, 100, "end"},
                  {20, -1, ""}};
    for (const auto& range : ranges)
        EXPECT_EQ(Take(atk_text_get_text(text, range.start, range.end)), range.text) << range.start << "," << range.end;

    const struct {
        int offset;
        gunichar character;
    } characters[] = {{0, 0x3B1}, {5, 0x432}, {11, 'd'}, {12, 0}, {-1, 0}};
    for (const auto& at : characters)
        EXPECT_EQ(atk_text_get_character_at_offset(text, at.offset), at.character) << at.offset;

    const struct {
        int offset;
        AtkTextGranularity granularity;
        const char* text;
        int start;
        int end;
    } strings[] = {{5, ATK_TEXT_GRANULARITY_LINE, "\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82\n", 4, 9},
                   {3, ATK_TEXT_GRANULARITY_LINE, "\xCE\xB1 b\n", 0, 4},
                   {10, ATK_TEXT_GRANULARITY_PARAGRAPH, "end", 9, 12},
                   {5, ATK_TEXT_GRANULARITY_CHAR, "\xD0\xB2", 5, 6},
                   {5, ATK_TEXT_GRANULARITY_WORD, "\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82\n", 4, 9},
                   {1, ATK_TEXT_GRANULARITY_WORD, "\xCE\xB1 ", 0, 2},
                   {11, ATK_TEXT_GRANULARITY_WORD, "end", 9, 12},
                   {3, ATK_TEXT_GRANULARITY_SENTENCE, "\xCE\xB1 b\n", 0, 4},
                   {10, ATK_TEXT_GRANULARITY_SENTENCE, "\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82\nend", 4, 12},
                   // At the end of the text, the last unit.
                   {12, ATK_TEXT_GRANULARITY_LINE, "end", 9, 12},
                   {12, ATK_TEXT_GRANULARITY_CHAR, "<null>", -1, -1},
                   {-1, ATK_TEXT_GRANULARITY_LINE, "<null>", -1, -1}};
    for (const auto& at : strings) {
        gint start = 0;
        gint end = 0;
        EXPECT_EQ(Take(atk_text_get_string_at_offset(text, at.offset, at.granularity, &start, &end)), at.text)
            << at.offset << " " << at.granularity;
        EXPECT_EQ(start, at.start) << at.offset << " " << at.granularity;
        EXPECT_EQ(end, at.end) << at.offset << " " << at.granularity;
    }

    // A widget without a document (any more) reads as empty.
    content_.present = false;
    EXPECT_EQ(atk_text_get_character_count(text), 0);
    EXPECT_EQ(Take(atk_text_get_text(text, 0, -1)), "");
    EXPECT_EQ(atk_hypertext_get_n_links(ATK_HYPERTEXT(accessible_)), 0);
}

TEST_F(AtkDocumentTest, LinksAreChildrenWithTargetRangeAndTextThatGoStaleWhenTheDocumentLosesThem)
{
    ASSERT_TRUE(ATK_IS_HYPERTEXT(accessible_));
    AtkHypertext* hypertext = ATK_HYPERTEXT(accessible_);
    ASSERT_EQ(atk_hypertext_get_n_links(hypertext), 2);
    ASSERT_EQ(atk_object_get_n_accessible_children(accessible_), 2);
    const Strings names{"\xCE\xB1", "\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82"};
    for (int i = 0; i < 2; ++i) {
        AtkHyperlink* link = atk_hypertext_get_link(hypertext, i);
        ASSERT_NE(link, nullptr);
        const AccessibleDocument::Link& expected = content_.links[static_cast<size_t>(i)];
        EXPECT_EQ(Take(atk_hyperlink_get_uri(link, 0)), expected.target);
        EXPECT_EQ(Take(atk_hyperlink_get_uri(link, 1)), "<null>");
        EXPECT_EQ(atk_hyperlink_get_start_index(link), expected.start);
        EXPECT_EQ(atk_hyperlink_get_end_index(link), expected.end);
        EXPECT_TRUE(atk_hyperlink_is_valid(link));
        EXPECT_EQ(atk_hyperlink_get_n_anchors(link), 1);
        AtkObject* object = atk_hyperlink_get_object(link, 0);
        EXPECT_EQ(object, Child(i));
        EXPECT_EQ(atk_hyperlink_get_object(link, 1), nullptr);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(atk_object_get_role(object), ATK_ROLE_LINK);
        EXPECT_EQ(atk_object_get_index_in_parent(object), i);
        EXPECT_EQ(atk_object_get_parent(object), accessible_);
        EXPECT_EQ(atk_object_get_name(object), names[static_cast<size_t>(i)]);
        ASSERT_TRUE(ATK_IS_HYPERLINK_IMPL(object));
        AtkHyperlink* own = atk_hyperlink_impl_get_hyperlink(ATK_HYPERLINK_IMPL(object));
        EXPECT_EQ(own, link);
        g_object_unref(own);
    }
    EXPECT_EQ(atk_hypertext_get_link(hypertext, 2), nullptr);
    EXPECT_EQ(atk_hypertext_get_link(hypertext, -1), nullptr);
    // The link at a character: its start in, its end out.
    const struct {
        int offset;
        int link;
    } at[] = {{0, 0}, {1, -1}, {3, -1}, {4, 1}, {7, 1}, {8, -1}, {-1, -1}, {100, -1}};
    for (const auto& place : at)
        EXPECT_EQ(atk_hypertext_get_link_index(hypertext, place.offset), place.link) << place.offset;

    // The second link goes; a reader holding its objects finds them stale, not dangling.
    AtkHyperlink* held = ATK_HYPERLINK(g_object_ref(atk_hypertext_get_link(hypertext, 1)));
    AtkObject* heldObject = ATK_OBJECT(g_object_ref(Child(1)));
    content_.links.pop_back();
    EXPECT_EQ(atk_hypertext_get_n_links(hypertext), 1);
    EXPECT_EQ(atk_object_get_n_accessible_children(accessible_), 1);
    EXPECT_FALSE(atk_hyperlink_is_valid(held));
    EXPECT_EQ(Take(atk_hyperlink_get_uri(held, 0)), "<null>");
    EXPECT_EQ(atk_hyperlink_get_start_index(held), -1);
    EXPECT_EQ(atk_hyperlink_get_end_index(held), -1);
    EXPECT_EQ(atk_object_get_name(heldObject), nullptr);
    g_object_unref(heldObject);
    EXPECT_EQ(atk_hyperlink_get_object(held, 0), nullptr) << "its object is gone";
    g_object_unref(held);
    EXPECT_EQ(atk_hypertext_get_link_index(hypertext, 5), -1);

    // A count below zero is no link.
    content_.countOverridden = true;
    content_.count = -3;
    EXPECT_EQ(atk_hypertext_get_n_links(hypertext), 0);
    EXPECT_EQ(atk_hypertext_get_link_index(hypertext, 0), -1);
}

// The state changes screen readers hear of: each link's name, + gaining the focus, - losing it.
void RecordFocus(AtkObject* link, const gchar* /*state*/, gboolean gained, gpointer data)
{
    static_cast<Strings*>(data)->push_back((gained ? "+" : "-") + std::string(atk_object_get_name(link)));
}

TEST_F(AtkDocumentTest, TheFocusMovesFromLinkToLinkWithOneChangeOfStateEachWay)
{
    Strings heard;
    for (int i = 0; i < 2; ++i)
        g_signal_connect(Child(i), "state-change::focused", G_CALLBACK(RecordFocus), &heard);
    auto focusedStates = [&] {
        Strings focused;
        for (int i = 0; i < 2; ++i) {
            AtkStateSet* states = atk_object_ref_state_set(Child(i));
            for (AtkStateType always : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE,
                                        ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
                EXPECT_TRUE(atk_state_set_contains_state(states, always)) << atk_state_type_get_name(always);
            if (atk_state_set_contains_state(states, ATK_STATE_FOCUSED))
                focused.push_back(atk_object_get_name(Child(i)));
            g_object_unref(states);
        }
        return focused;
    };
    EXPECT_EQ(focusedStates(), Strings{});
    const struct {
        int focused;
        Strings heard;
        Strings states;
    } steps[] = {{0, {"+\xCE\xB1"}, {"\xCE\xB1"}},
                 {0, {}, {"\xCE\xB1"}},
                 {1, {"-\xCE\xB1", "+\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82"}, {"\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82"}},
                 {-1, {"-\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82"}, {}}};
    for (const auto& step : steps) {
        heard.clear();
        NotifyAtkFocusedLink(accessible_, step.focused);
        EXPECT_EQ(heard, step.heard) << step.focused;
        EXPECT_EQ(focusedStates(), step.states) << step.focused;
    }
}

TEST_F(AtkDocumentTest, ActivateRunsFromTheMainLoopOnceTheCallReturnedAndNotForAWidgetGone)
{
    AtkObject* second = Child(1);
    ASSERT_TRUE(ATK_IS_ACTION(second));
    AtkAction* action = ATK_ACTION(second);
    EXPECT_EQ(atk_action_get_n_actions(action), 1);
    EXPECT_STREQ(atk_action_get_name(action, 0), "activate");
    EXPECT_EQ(atk_action_get_name(action, 1), nullptr);
    EXPECT_FALSE(atk_action_do_action(action, 1));
    EXPECT_TRUE(atk_action_do_action(action, 0));
    EXPECT_TRUE(content_.activated.empty()) << "activated inside the reader's call";
    RunIdle();
    EXPECT_EQ(content_.activated, std::vector<int>{1});

    // Asked for, then the widget goes before the main loop runs.
    EXPECT_TRUE(atk_action_do_action(action, 0));
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
    widget_ = nullptr;
    RunIdle();
    EXPECT_EQ(content_.activated, std::vector<int>{1});
}

TEST_F(AtkDocumentTest, ExtentsPointsAttributesAndTheCaretComeFromTheRuns)
{
    AtkText* text = ATK_TEXT(accessible_);
    // Unrealized, the widget stands at the origin of every coordinate system.
    gint x = 0;
    gint y = 0;
    gint width = 0;
    gint height = 0;
    atk_text_get_character_extents(text, 5, &x, &y, &width, &height, ATK_XY_SCREEN);
    EXPECT_EQ((std::vector<int>{x, y, width, height}), (std::vector<int>{15, 16, 10, 10}));
    // A line's "\n" stands where its line ends.
    atk_text_get_character_extents(text, 3, &x, &y, &width, &height, ATK_XY_WINDOW);
    EXPECT_EQ((std::vector<int>{x, y, width, height}), (std::vector<int>{35, 5, 0, 10}));
    AtkTextRectangle range{};
    atk_text_get_range_extents(text, 1, 6, ATK_XY_SCREEN, &range);
    EXPECT_EQ((std::vector<int>{range.x, range.y, range.width, range.height}), (std::vector<int>{5, 5, 30, 21}));
    const struct {
        int x;
        int y;
        int offset;
    } points[] = {{16, 20, 5}, {5, 5, 0}, {34, 14, 2}, {36, 5, -1}, {200, 200, -1}};
    for (const auto& point : points)
        EXPECT_EQ(atk_text_get_offset_at_point(text, point.x, point.y, ATK_XY_SCREEN), point.offset) << point.x << "," << point.y;

    // A link's extents are its runs'.
    ASSERT_TRUE(ATK_IS_COMPONENT(Child(1)));
    atk_component_get_extents(ATK_COMPONENT(Child(1)), &x, &y, &width, &height, ATK_XY_SCREEN);
    EXPECT_EQ((std::vector<int>{x, y, width, height}), (std::vector<int>{5, 16, 40, 10}));

    auto attributes = [](AtkAttributeSet* set) {
        Strings pairs;
        for (GSList* item = set; item; item = item->next) {
            const auto* pair = static_cast<AtkAttribute*>(item->data);
            pairs.push_back(std::string(pair->name) + "=" + pair->value);
        }
        atk_attribute_set_free(set);
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    };
    gint start = 0;
    gint end = 0;
    EXPECT_EQ(attributes(atk_text_get_run_attributes(text, 6, &start, &end)),
              (Strings{"family-name=Serif", "fg-color=65535,0,0", "size=10", "style=normal", "underline=none", "weight=700"}));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 8);
    // Between runs, the defaults as far as the next run.
    EXPECT_EQ(attributes(atk_text_get_run_attributes(text, 8, &start, &end)),
              attributes(atk_text_get_default_attributes(text)));
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 9);

    EXPECT_EQ(atk_text_get_caret_offset(text), 0);
    EXPECT_TRUE(atk_text_set_caret_offset(text, 7));
    EXPECT_EQ(atk_text_get_caret_offset(text), 7);
    EXPECT_FALSE(atk_text_set_caret_offset(text, 13));
    EXPECT_EQ(content_.caret, 7);
}

void Record(AtkObject* /*object*/, gint first, gint second, gpointer data)
{
    static_cast<std::vector<int>*>(data)->insert(static_cast<std::vector<int>*>(data)->end(), {first, second});
}

void RecordCaret(AtkObject* /*object*/, gint caret, gpointer data)
{
    static_cast<std::vector<int>*>(data)->push_back(caret);
}

TEST_F(AtkDocumentTest, AReplacedDocumentIsRemovedAndInsertedWholeForItsReaderAndTheCaretsMovesAreHeard)
{
    std::vector<int> removed;
    std::vector<int> inserted;
    std::vector<int> carets;
    int redrawn = 0;
    g_signal_connect(accessible_, "text-changed::delete", G_CALLBACK(Record), &removed);
    g_signal_connect(accessible_, "text-changed::insert", G_CALLBACK(Record), &inserted);
    g_signal_connect(accessible_, "text-caret-moved", G_CALLBACK(RecordCaret), &carets);
    g_signal_connect_swapped(accessible_, "visible-data-changed", G_CALLBACK(+[](int* count) { ++*count; }), &redrawn);
    // Unread, a replacement is only redrawn: no reader holds the old text.
    NotifyAtkDocumentReplaced(accessible_);
    EXPECT_TRUE(removed.empty() && inserted.empty());
    EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(accessible_)), 12);
    content_.text = "new";
    NotifyAtkDocumentReplaced(accessible_);
    content_.text = "newer";
    NotifyAtkDocumentReplaced(accessible_);
    EXPECT_EQ(removed, (std::vector<int>{0, 12, 0, 3}));
    EXPECT_EQ(inserted, (std::vector<int>{0, 3, 0, 5}));
    EXPECT_EQ(redrawn, 3);
    NotifyAtkCaretMoved(accessible_, 2);
    EXPECT_EQ(carets, std::vector<int>{2});
}

// The one selection through AtkText, in characters of the text: made, read, replaced, removed.
TEST_F(AtkDocumentTest, OneSelectionIsMadeReadReplacedAndRemovedInCharacters)
{
    AtkText* text = ATK_TEXT(accessible_);
    gint start = -1;
    gint end = -1;
    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    EXPECT_EQ(Take(atk_text_get_selection(text, 0, &start, &end)), "<null>");
    // Backwards as forwards; the second line's four two-byte characters.
    EXPECT_TRUE(atk_text_add_selection(text, 8, 4));
    EXPECT_EQ((std::vector<int>{content_.selectionStart, content_.selectionEnd}), (std::vector<int>{4, 8}));
    EXPECT_EQ(atk_text_get_n_selections(text), 1);
    EXPECT_EQ(Take(atk_text_get_selection(text, 0, &start, &end)), "\xD1\x81\xD0\xB2\xD0\xB5\xD1\x82");
    EXPECT_EQ((std::vector<int>{start, end}), (std::vector<int>{4, 8}));
    EXPECT_EQ(Take(atk_text_get_selection(text, 1, &start, &end)), "<null>");
    // There is one selection: adding a second fails, setting replaces the first.
    EXPECT_FALSE(atk_text_add_selection(text, 0, 2));
    EXPECT_FALSE(atk_text_set_selection(text, 1, 0, 2));
    EXPECT_TRUE(atk_text_set_selection(text, 0, 0, 12));
    EXPECT_EQ(Take(atk_text_get_selection(text, 0, &start, &end)), content_.text);
    // Past the text's end selects nothing and leaves the selection.
    EXPECT_FALSE(atk_text_set_selection(text, 0, 2, 13));
    EXPECT_FALSE(atk_text_set_selection(text, 0, -1, 2));
    EXPECT_EQ((std::vector<int>{content_.selectionStart, content_.selectionEnd}), (std::vector<int>{0, 12}));
    EXPECT_FALSE(atk_text_remove_selection(text, 1));
    EXPECT_TRUE(atk_text_remove_selection(text, 0));
    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    EXPECT_FALSE(atk_text_remove_selection(text, 0));

    // A widget that does not select has no selection to give or make.
    content_.selectable = false;
    content_.selectionStart = 0;
    content_.selectionEnd = 3;
    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    EXPECT_FALSE(atk_text_add_selection(text, 0, 2));
    EXPECT_FALSE(atk_text_set_selection(text, 0, 0, 2));

    int changed = 0;
    g_signal_connect_swapped(accessible_, "text-selection-changed", G_CALLBACK(+[](int* count) { ++*count; }), &changed);
    NotifyAtkSelectionChanged(accessible_);
    EXPECT_EQ(changed, 1);
}

TEST_F(AtkDocumentTest, TheDocumentAndItsLinksGoWithTheWidget)
{
    gpointer document = accessible_;
    gpointer link = Child(1);
    g_object_add_weak_pointer(G_OBJECT(document), &document);
    g_object_add_weak_pointer(G_OBJECT(link), &link);
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
    widget_ = nullptr;
    RunIdle();
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(link, nullptr);
}

}  // namespace
