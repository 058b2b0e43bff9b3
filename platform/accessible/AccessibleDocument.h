#pragma once
// What screen readers are told of a read-only document with links: a widget's adapter gives its
// document in these terms, and the ATK objects (AtkDocument.h) answer from it alone. Text is
// UTF-8 and every place in it is counted in characters (code points).

#include <string>
#include <vector>

// A document as it is at one question; the adapter is asked anew at the next, as the document
// may have changed between two.
class AccessibleDocument {
public:
    struct Link {
        // Where its text stands in Text(), end excluded.
        int start;
        int end;
        std::string target;
    };

    // A run of text as it stands in the widget: its place in Text() and its rectangle in the
    // widget's pixels, scrolled as shown.
    struct Run {
        int start;
        int end;
        int x;
        int y;
        int width;
        int height;
    };

    // How a run's text is drawn.
    struct Attributes {
        std::string family;
        double points = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        unsigned char red = 0;
        unsigned char green = 0;
        unsigned char blue = 0;
    };

    enum class Unit { Word, Sentence, Line };

    virtual ~AccessibleDocument() = default;

    // The text as shown in reading order, a "\n" ending each line a line break ends; characters
    // gets its length.
    virtual std::string Text(int* characters) = 0;
    virtual int LinkCount() = 0;
    // Links first to first + count - 1 in reading order, each below LinkCount(): asked for
    // together, as placing one may take reading the whole text.
    virtual std::vector<Link> Links(int first, int count) = 0;
    // Activates link as a click on it does; called from the main loop, never inside a screen
    // reader's call, as it may run a dialog.
    virtual void ActivateLink(int link) = 0;

    // Every run that shows text, in reading order.
    virtual std::vector<Run> Runs() = 0;
    // The x of each character edge of Runs()[run] in the widget, the first character's leading
    // edge first: one more than the run has characters.
    virtual std::vector<int> CharacterEdges(int run) = 0;
    virtual Attributes RunAttributes(int run) = 0;
    // What text without a style of its own is drawn in.
    virtual Attributes DefaultAttributes() = 0;
    // Where each unit starts in Text(), ascending.
    virtual std::vector<int> Starts(Unit unit) = 0;

    // The caret's place in Text(); the widget keeps one, shown or not.
    virtual int Caret() = 0;
    // Puts the caret at offset and scrolls it into view; false for no place of the text.
    virtual bool SetCaret(int offset) = 0;

    // The selected text's place in Text(), *start before *end; false when nothing is selected,
    // as in a widget that does not select.
    virtual bool Selection(int* start, int* end) = 0;
    // Makes [start, end) of Text() the selection, start == end none, as the user's selecting
    // does; false when the widget does not select or the range is no place of the text.
    virtual bool Select(int start, int end) = 0;
};
