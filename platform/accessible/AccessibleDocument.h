#pragma once
// What screen readers are told of a read-only document with links: a widget's adapter gives its
// document in these terms, and the ATK objects (AtkDocument.h) answer from it alone.

#include <string>
#include <vector>

// A document as it is at one question; the adapter is asked anew at the next, as the document
// may have changed between two.
class AccessibleDocument {
public:
    struct Link {
        // Where its text stands in Text(), in characters, end excluded.
        int start;
        int end;
        // UTF-8.
        std::string target;
    };

    virtual ~AccessibleDocument() = default;

    // The text in reading order, UTF-8, a "\n" ending each line; characters gets its length in
    // characters, as g_utf8_strlen counts them.
    virtual std::string Text(int* characters) = 0;
    virtual int LinkCount() = 0;
    // Links first to first + count - 1 in reading order, each below LinkCount(): asked for
    // together, as placing one in characters may take reading the whole text.
    virtual std::vector<Link> Links(int first, int count) = 0;
    // Activates link as a click on it does; called from the main loop, never inside a screen
    // reader's call, as it may run a dialog.
    virtual void ActivateLink(int link) = 0;
};
