#include "platform/shell/LinkUri.h"

#include <glib.h>

namespace {

std::string Taken(char* text)
{
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

}  // namespace

std::string FileUri(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    char* absolute = g_canonicalize_filename(fileName.c_str(), nullptr);
    std::string uri = Taken(g_filename_to_uri(absolute, nullptr, nullptr));
    g_free(absolute);
    return uri;
}

std::string WorkingDirectoryUri()
{
    char* folder = g_get_current_dir();
    // The trailing slash makes the folder itself the base, not its parent.
    std::string uri = Taken(g_filename_to_uri(folder, nullptr, nullptr));
    g_free(folder);
    if (!uri.empty() && uri.back() != '/')
        uri += '/';
    return uri;
}

std::string ResolveUri(const std::string& base, const std::string& target)
{
    // Lenient, as documents write names with spaces and letters unescaped; ENCODED keeps what
    // is escaped escaped and escapes the rest.
    constexpr auto flags = GUriFlags(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED);
    return Taken(g_uri_resolve_relative(base.c_str(), target.c_str(), flags, nullptr));
}

UriWithoutFragment SplitFragment(const std::string& uri)
{
    const size_t hash = uri.find('#');
    if (hash == std::string::npos)
        return {uri, {}};
    const std::string fragment = uri.substr(hash + 1);
    char* decoded = g_uri_unescape_string(fragment.c_str(), nullptr);
    return {uri.substr(0, hash), decoded ? Taken(decoded) : fragment};
}

std::string LocalFileOf(const std::string& uri)
{
    if (g_ascii_strncasecmp(uri.c_str(), "file:", 5) != 0)
        return {};
    return Taken(g_filename_from_uri(uri.c_str(), nullptr, nullptr));
}
