#include "view/LinkAction.h"

#include <algorithm>
#include <cctype>

#include "platform/shell/LinkUri.h"

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

bool IsViewerDocument(const std::string& fileName)
{
    return EndsWithNoCase(fileName, ".markup") || EndsWithNoCase(fileName, ".htm") ||
           EndsWithNoCase(fileName, ".html");
}

LinkAction ChooseLinkAction(const std::string& documentUri, const std::string& target)
{
    LinkAction action;
    action.uri = ResolveUri(documentUri, target);
    if (action.uri.empty()) {
        action.uri = target;
        return action;
    }
    action.resolved = true;
    const UriWithoutFragment resolved = SplitFragment(action.uri);
    const bool hasFragment = resolved.uri.size() < action.uri.size();
    const std::string fileName = LocalFileOf(resolved.uri);
    if (hasFragment && resolved.uri == SplitFragment(documentUri).uri) {
        action.kind = LinkAction::ScrollInDocument;
        action.fileName = fileName;
        action.fragment = resolved.fragment;
        return action;
    }
    if (!fileName.empty() && IsViewerDocument(fileName)) {
        action.kind = LinkAction::ShowDocument;
        action.fileName = fileName;
        action.fragment = resolved.fragment;
    }
    return action;
}
