#pragma once
// Link targets as URIs: a document's own URI, a target resolved against it by RFC 3986, and the
// local documents among the results. Every URI here is UTF-8 with non-ASCII percent-encoded.

#include <string>

// The file: URI of a local file, its name relative to the working directory or absolute; empty
// when the name cannot be one.
std::string FileUri(const std::string& fileName);
// The file: URI of the working directory itself, as a base for what has no folder of its own
// (standard input).
std::string WorkingDirectoryUri();

// target (UTF-8) resolved against base; a target that is no URI reference at all, even read
// leniently, comes back empty.
std::string ResolveUri(const std::string& base, const std::string& target);

// A URI split at its fragment: what comes before '#', and the fragment, percent-decoded.
struct UriWithoutFragment {
    std::string uri;
    std::string fragment;
};
UriWithoutFragment SplitFragment(const std::string& uri);

// The local file name of a file: URI without fragment, or empty for any other URI.
std::string LocalFileOf(const std::string& uri);
