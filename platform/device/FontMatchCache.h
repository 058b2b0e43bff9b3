#pragma once
// The faces fontconfig chose in earlier runs, kept in a file so that a run asking for the same
// fonts need not parse fontconfig's configuration: the file holds, beside the answers, the
// environment fontconfig reads and the status of every file and folder the answers came from, and
// is trusted only while all of them are unchanged.

#include <map>
#include <string>
#include <tuple>

typedef struct _FcConfig FcConfig;

// What fontconfig is asked: a family (empty for its default), a style and a pixel size.
struct FontMatchKey {
    std::string family;
    bool bold = false;
    bool italic = false;
    int pixelSize = 0;

    bool operator<(const FontMatchKey& other) const
    {
        return std::tie(family, bold, italic, pixelSize) <
               std::tie(other.family, other.bold, other.italic, other.pixelSize);
    }
};

// The face fontconfig chose: its file (empty when none), its index in the file, and its family as
// fontconfig names it, in UTF-8.
struct FontMatch {
    std::string file;
    int index = 0;
    std::string family;

    bool operator==(const FontMatch& other) const
    {
        return file == other.file && index == other.index && family == other.family;
    }
};

// The configuration fontconfig would load by itself, without its templates (conf.avail); null
// when even fontconfig's fallback fails.
FcConfig* LoadFontConfig();
// fontconfig's own choice for key under config.
FontMatch MatchFontConfig(FcConfig* config, const FontMatchKey& key);

class FontMatchCache {
public:
    // The program's cache file under $XDG_CACHE_HOME/orvanto2, else ~/.cache/orvanto2; empty
    // without either.
    static std::string DefaultPath();

    explicit FontMatchCache(std::string path);

    // Reads the file; false, with no answers, when it is missing, unreadable, corrupt, or anything
    // it was made from has changed since.
    bool Load();
    // The answer kept for key, or null.
    const FontMatch* Find(const FontMatchKey& key);
    // Takes the fingerprint of config right after it was loaded, so that a change during a long
    // run is never recorded as what the answers came from; kept answers of another fingerprint
    // are dropped.
    void Bind(FcConfig* config);
    // Keeps config's answer for key; ignored before Bind.
    void Add(const FontMatchKey& key, const FontMatch& match);
    // True once an answer was added that the file does not hold.
    bool Changed() const { return changed_; }
    // Writes the answers with the bound fingerprint into a new file renamed over the old one, so
    // that a reader sees one or the other whole. Past kMaxEntries, answers this run did not use
    // are left out.
    bool Save();

    static constexpr std::size_t kMaxEntries = 1024;
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // A file's or folder's identity and last change, or its absence.
    struct Status {
        bool present = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        unsigned long long size = 0;
        long long modified = 0;
        long long changed = 0;

        bool operator==(const Status& other) const
        {
            return present == other.present && device == other.device && inode == other.inode &&
                   size == other.size && modified == other.modified && changed == other.changed;
        }
    };

private:
    struct Entry {
        FontMatch match;
        bool used = false;
    };

    std::string path_;
    std::map<FontMatchKey, Entry> entries_;
    // The environment and the statuses the answers hold for: read from the file, or bound.
    std::string environment_;
    std::map<std::string, Status> statuses_;
    bool bound_ = false;
    bool changed_ = false;
};
