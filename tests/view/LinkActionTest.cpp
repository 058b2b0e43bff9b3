// Link targets resolved against the shown document by RFC 3986, and what following them does.

#include <gtest/gtest.h>

#include <string>

#include "view/LinkAction.h"

namespace {

const char kDocument[] = "file:///home/u/My%20Docs/nav/nav-a.markup";

struct Case {
    const char* target;
    LinkAction::Kind kind;
    const char* uri;
    const char* fileName;
    const char* fragment;
};

const Case kCases[] = {
    {"nav-b.markup", LinkAction::ShowDocument, "file:///home/u/My%20Docs/nav/nav-b.markup",
     "/home/u/My Docs/nav/nav-b.markup", ""},
    {"../index.html", LinkAction::ShowDocument, "file:///home/u/My%20Docs/index.html", "/home/u/My Docs/index.html", ""},
    {"./sub/Page.HTM#part", LinkAction::ShowDocument, "file:///home/u/My%20Docs/nav/sub/Page.HTM#part",
     "/home/u/My Docs/nav/sub/Page.HTM", "part"},
    // Spaces and letters written as they are, or escaped: the same file.
    {"über uns.markup", LinkAction::ShowDocument, "file:///home/u/My%20Docs/nav/%C3%BCber%20uns.markup",
     "/home/u/My Docs/nav/über uns.markup", ""},
    {"%C3%BCber%20uns.markup", LinkAction::ShowDocument, "file:///home/u/My%20Docs/nav/%C3%BCber%20uns.markup",
     "/home/u/My Docs/nav/über uns.markup", ""},
    {"file:///tmp/other.markup#a%20b", LinkAction::ShowDocument, "file:///tmp/other.markup#a%20b",
     "/tmp/other.markup", "a b"},
    {"/etc/top.html", LinkAction::ShowDocument, "file:///etc/top.html", "/etc/top.html", ""},
    // In the same document only the fragment changes.
    {"#section", LinkAction::ScrollInDocument, "file:///home/u/My%20Docs/nav/nav-a.markup#section",
     "/home/u/My Docs/nav/nav-a.markup", "section"},
    {"nav-a.markup#top", LinkAction::ScrollInDocument, "file:///home/u/My%20Docs/nav/nav-a.markup#top",
     "/home/u/My Docs/nav/nav-a.markup", "top"},
    // What the viewer does not read goes to the desktop, resolved.
    {"picture.png", LinkAction::Launch, "file:///home/u/My%20Docs/nav/picture.png", "", ""},
    {"../", LinkAction::Launch, "file:///home/u/My%20Docs/", "", ""},
    {"https://example.com/a b?q=1#x", LinkAction::Launch, "https://example.com/a%20b?q=1#x", "", ""},
    {"mailto:someone@example.com", LinkAction::Launch, "mailto:someone@example.com", "", ""},
    {"http://example.com/page.html", LinkAction::Launch, "http://example.com/page.html", "", ""},
};

TEST(LinkAction, TargetsResolveAgainstTheDocumentAndLocalDocumentsAreShown)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.target);
        const LinkAction action = ChooseLinkAction(kDocument, c.target);
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.uri, c.uri);
        EXPECT_EQ(action.fileName, c.fileName);
        EXPECT_EQ(action.fragment, c.fragment);
        EXPECT_TRUE(action.resolved);
    }
}

TEST(LinkAction, ATargetThatIsNoUriReferenceIsLaunchedAsWritten)
{
    // A port that is no number cannot be parsed even leniently.
    const LinkAction action = ChooseLinkAction(kDocument, "http://host:port/");
    EXPECT_EQ(action.kind, LinkAction::Launch);
    EXPECT_FALSE(action.resolved);
    EXPECT_EQ(action.uri, "http://host:port/");
}

TEST(LinkAction, AFolderBaseResolvesInsideTheFolder)
{
    // Standard input's base is the working directory, with its slash.
    const LinkAction action = ChooseLinkAction("file:///work/dir/", "a.markup");
    EXPECT_EQ(action.kind, LinkAction::ShowDocument);
    EXPECT_EQ(action.fileName, "/work/dir/a.markup");
}

TEST(LinkAction, ViewerDocumentsAreKnownByTheirSuffixInAnyCase)
{
    for (const char* name : {"a.markup", "a.MARKUP", "b.htm", "c.Html"})
        EXPECT_TRUE(IsViewerDocument(name)) << name;
    for (const char* name : {"a.markup.txt", "html", "a.xhtml", "a.htmlx", ""})
        EXPECT_FALSE(IsViewerDocument(name)) << name;
}

}  // namespace
