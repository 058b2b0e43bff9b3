#pragma once
// What following a link of a shown file does: its target resolved against the document's URI,
// then shown in the viewer when it is a local document the viewer reads, scrolled to when it is
// a place in the same document, and launched otherwise.

#include <string>

struct LinkAction {
    enum Kind {
        // uri goes to the desktop's handler.
        Launch,
        // fileName replaces the shown document, at fragment's anchor when there is one.
        ShowDocument,
        // Only fragment changes: the document (fileName, when it is a file) stays.
        ScrollInDocument,
    };
    Kind kind = Launch;
    // The resolved target, fragment and all; what the user is shown and given to copy. ASCII,
    // anything else escaped; the target as it was written when it does not resolve.
    std::string uri;
    bool resolved = false;
    std::string fileName;
    std::string fragment;
};

// documentUri: the shown document's URI; target: the link's target in UTF-8. A target that does
// not resolve is launched as it stands.
LinkAction ChooseLinkAction(const std::string& documentUri, const std::string& target);

// Whether the viewer reads a file of this name: .markup, .htm or .html, in any case.
bool IsViewerDocument(const std::string& fileName);
