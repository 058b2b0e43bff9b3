#include "platform/device/FontMatchCache.h"

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>

FcConfig* LoadFontConfig()
{
    // FcInitLoadConfigAndFonts would read every template of conf.avail as well, only to describe
    // rules no one here asks about: that doubles the XML parsed.
    FcConfig* config = FcConfigCreate();
    if (config && FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config))
        return config;
    if (config)
        FcConfigDestroy(config);
    return FcInitLoadConfigAndFonts();
}

FontMatch MatchFontConfig(FcConfig* config, const FontMatchKey& key)
{
    FontMatch match;
    FcPattern* pattern = FcPatternCreate();
    if (!key.family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(key.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, key.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, key.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // A pixel size: a point size would be taken at fontconfig's 75 dpi.
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, key.pixelSize);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
            match.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
        FcChar8* named = nullptr;
        if (FcPatternGetString(found, FC_FAMILY, 0, &named) == FcResultMatch && named)
            match.family = reinterpret_cast<const char*>(named);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return match;
}

namespace {

constexpr char kMagic[] = "orvanto2 font matches 1\n";
constexpr std::size_t kMaxString = 4096;
constexpr std::uint32_t kMaxPaths = 4096;

// Everything outside the files that steers what fontconfig loads and how it substitutes: where it
// looks for its configuration and the user's, the languages it adds to a pattern, and the program
// name and desktop its rules may test.
std::string Environment()
{
    static const char* const kNames[] = {
        "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
        "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CACHE_HOME", "XDG_CURRENT_DESKTOP", "FC_LANG",
        "LANGUAGE", "LC_ALL", "LC_CTYPE", "LANG",
    };
    std::string out;
    for (const char* name : kNames) {
        out += name;
        if (const char* value = std::getenv(name)) {
            out += '=';
            out += value;
        }
        out += '\0';
    }
    const char* locale = std::setlocale(LC_CTYPE, nullptr);
    out += "locale=";
    out += locale ? locale : "";
    out += '\0';
    out += "program=";
    out += program_invocation_short_name;
    out += '\0';
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe);
    if (length > 0)
        out.append(exe, static_cast<std::size_t>(length));
    out += '\0';
    out += "fontconfig=" + std::to_string(FcGetVersion());
    out += '\0';
    out += "uid=" + std::to_string(geteuid());
    return out;
}

using Status = FontMatchCache::Status;

// Any change of a part (a file rewritten, replaced or touched, one added to a folder) is a change
// fontconfig may see.
Status StatusOf(const std::string& path)
{
    Status status;
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
        return status;
    status.present = true;
    status.device = info.st_dev;
    status.inode = info.st_ino;
    status.size = static_cast<std::uint64_t>(info.st_size);
    status.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    status.changed = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return status;
}

std::uint64_t Checksum(const char* data, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

class Writer {
public:
    void U8(std::uint8_t value) { out_ += static_cast<char>(value); }
    void U32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void U64(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void String(const std::string& value)
    {
        U32(static_cast<std::uint32_t>(value.size()));
        out_ += value;
    }
    std::string& Out() { return out_; }

private:
    std::string out_;
};

class Reader {
public:
    Reader(const char* data, std::size_t size) : data_(data), size_(size) {}

    bool U8(std::uint8_t& value)
    {
        if (at_ >= size_)
            return false;
        value = static_cast<std::uint8_t>(data_[at_++]);
        return true;
    }
    bool U32(std::uint32_t& value)
    {
        std::uint64_t wide = 0;
        if (!Bytes(4, wide))
            return false;
        value = static_cast<std::uint32_t>(wide);
        return true;
    }
    bool U64(std::uint64_t& value) { return Bytes(8, value); }
    bool String(std::string& value)
    {
        std::uint32_t length = 0;
        if (!U32(length) || length > kMaxString || length > size_ - at_)
            return false;
        value.assign(data_ + at_, length);
        at_ += length;
        return true;
    }
    bool AtEnd() const { return at_ == size_; }

private:
    bool Bytes(int count, std::uint64_t& value)
    {
        if (size_ - at_ < static_cast<std::size_t>(count))
            return false;
        value = 0;
        for (int i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data_[at_ + i])) << (8 * i);
        at_ += count;
        return true;
    }

    const char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void AddList(std::set<std::string>& paths, FcStrList* list)
{
    if (!list)
        return;
    while (FcChar8* path = FcStrListNext(list))
        paths.insert(reinterpret_cast<const char*>(path));
    FcStrListDone(list);
}

std::string Parent(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Every file and folder of the configuration whose change may change an answer: its files and the
// folders holding them (a file added where one is included but missing), its conf.d folders, the
// user's configuration where fontconfig's own rules look for it even while it is missing, and the
// font folders. The chosen face files are watched as well, from when they are chosen.
std::set<std::string> Watched(FcConfig* config)
{
    std::set<std::string> paths;
    std::set<std::string> files;
    AddList(files, FcConfigGetConfigFiles(config));
    for (const std::string& file : files) {
        paths.insert(file);
        paths.insert(Parent(file));
    }
    AddList(paths, FcConfigGetConfigDirs(config));
    AddList(paths, FcConfigGetFontDirs(config));
    std::string configHome;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"))
        configHome = xdg;
    const char* home = std::getenv("HOME");
    if (configHome.empty() && home)
        configHome = std::string(home) + "/.config";
    if (!configHome.empty()) {
        paths.insert(configHome + "/fontconfig");
        paths.insert(configHome + "/fontconfig/fonts.conf");
        paths.insert(configHome + "/fontconfig/conf.d");
    }
    if (home) {
        paths.insert(std::string(home) + "/.fonts.conf");
        paths.insert(std::string(home) + "/.fonts.conf.d");
    }
    return paths;
}

bool ReadFile(const std::string& path, std::string& data)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info{};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
              static_cast<std::uint64_t>(info.st_size) <= FontMatchCache::kMaxFileBytes;
    if (ok) {
        data.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = read(fd, &data[got], data.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ok = got == data.size();
    }
    close(fd);
    return ok;
}

bool MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const std::string parent = Parent(path);
    if (parent == path || !MakeFolder(parent))
        return false;
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string FontMatchCache::DefaultPath()
{
    std::string folder;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is not a cache folder: the home one stands in for it.
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return std::string();
        folder = std::string(home) + "/.cache";
    }
    // One file a program: fontconfig's rules may test its name, so programs would spoil each
    // other's answers.
    return folder + "/orvanto2/font-matches-" + program_invocation_short_name;
}

FontMatchCache::FontMatchCache(std::string path) : path_(std::move(path)) {}

bool FontMatchCache::Load()
{
    entries_.clear();
    environment_.clear();
    statuses_.clear();
    bound_ = false;
    changed_ = false;
    std::string data;
    if (path_.empty() || !ReadFile(path_, data) || data.size() < sizeof kMagic - 1 + 8)
        return false;
    const std::size_t body = data.size() - 8;
    Reader tail(data.data() + body, 8);
    std::uint64_t checksum = 0;
    if (!tail.U64(checksum) || checksum != Checksum(data.data(), body) ||
        data.compare(0, sizeof kMagic - 1, kMagic) != 0)
        return false;

    Reader in(data.data() + sizeof kMagic - 1, body - (sizeof kMagic - 1));
    std::string environment;
    if (!in.String(environment) || environment != Environment())
        return false;
    std::uint32_t count = 0;
    if (!in.U32(count) || count > kMaxPaths)
        return false;
    std::map<std::string, Status> statuses;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string path;
        Status kept;
        std::uint8_t present = 0;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::uint64_t modified = 0;
        std::uint64_t changed = 0;
        if (!in.String(path) || !in.U8(present) || present > 1 || !in.U64(device) || !in.U64(inode) ||
            !in.U64(size) || !in.U64(modified) || !in.U64(changed))
            return false;
        kept.present = present != 0;
        kept.device = device;
        kept.inode = inode;
        kept.size = size;
        kept.modified = static_cast<long long>(modified);
        kept.changed = static_cast<long long>(changed);
        if (!(StatusOf(path) == kept))
            return false;
        statuses[std::move(path)] = kept;
    }
    if (!in.U32(count) || count > kMaxEntries)
        return false;
    std::map<FontMatchKey, Entry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        FontMatchKey key;
        FontMatch match;
        std::uint8_t bold = 0;
        std::uint8_t italic = 0;
        std::uint32_t pixelSize = 0;
        std::uint32_t index = 0;
        if (!in.String(key.family) || !in.U8(bold) || !in.U8(italic) || bold > 1 || italic > 1 ||
            !in.U32(pixelSize) || !in.String(match.file) || !in.U32(index) || !in.String(match.family))
            return false;
        key.bold = bold != 0;
        key.italic = italic != 0;
        key.pixelSize = static_cast<int>(pixelSize);
        match.index = static_cast<int>(index);
        entries[std::move(key)] = Entry{std::move(match), false};
    }
    if (!in.AtEnd())
        return false;
    entries_ = std::move(entries);
    environment_ = std::move(environment);
    statuses_ = std::move(statuses);
    return true;
}

const FontMatch* FontMatchCache::Find(const FontMatchKey& key)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return nullptr;
    found->second.used = true;
    return &found->second.match;
}

void FontMatchCache::Bind(FcConfig* config)
{
    std::string environment = Environment();
    std::map<std::string, Status> statuses;
    for (const std::string& path : Watched(config))
        statuses[path] = StatusOf(path);
    std::set<std::string> chosen;
    for (const auto& entry : entries_)
        chosen.insert(entry.second.match.file);
    bool same = environment == environment_;
    for (const auto& status : statuses) {
        const auto kept = statuses_.find(status.first);
        same = same && kept != statuses_.end() && kept->second == status.second;
    }
    for (const auto& kept : statuses_)
        same = same && (statuses.count(kept.first) || chosen.count(kept.first));
    if (same) {
        for (const std::string& file : chosen) {
            if (!file.empty())
                statuses.emplace(file, statuses_[file]);
        }
    } else {
        entries_.clear();
    }
    environment_ = std::move(environment);
    statuses_ = std::move(statuses);
    bound_ = true;
}

void FontMatchCache::Add(const FontMatchKey& key, const FontMatch& match)
{
    if (!bound_)
        return;
    entries_[key] = Entry{match, true};
    if (!match.file.empty() && !statuses_.count(match.file))
        statuses_[match.file] = StatusOf(match.file);
    changed_ = true;
}

bool FontMatchCache::Save()
{
    if (path_.empty() || !bound_ || !MakeFolder(Parent(path_)))
        return false;
    if (entries_.size() > kMaxEntries) {
        for (auto entry = entries_.begin(); entry != entries_.end();)
            entry = entry->second.used ? std::next(entry) : entries_.erase(entry);
    }
    if (entries_.size() > kMaxEntries || statuses_.size() > kMaxPaths)
        return false;
    Writer out;
    out.Out() = kMagic;
    out.String(environment_);
    out.U32(static_cast<std::uint32_t>(statuses_.size()));
    for (const auto& [path, status] : statuses_) {
        if (path.size() > kMaxString)
            return false;
        out.String(path);
        out.U8(status.present ? 1 : 0);
        out.U64(status.device);
        out.U64(status.inode);
        out.U64(status.size);
        out.U64(static_cast<std::uint64_t>(status.modified));
        out.U64(static_cast<std::uint64_t>(status.changed));
    }
    out.U32(static_cast<std::uint32_t>(entries_.size()));
    for (const auto& [key, entry] : entries_) {
        if (key.family.size() > kMaxString || entry.match.file.size() > kMaxString ||
            entry.match.family.size() > kMaxString)
            return false;
        out.String(key.family);
        out.U8(key.bold ? 1 : 0);
        out.U8(key.italic ? 1 : 0);
        out.U32(static_cast<std::uint32_t>(key.pixelSize));
        out.String(entry.match.file);
        out.U32(static_cast<std::uint32_t>(entry.match.index));
        out.String(entry.match.family);
    }
    std::string& data = out.Out();
    out.U64(Checksum(data.data(), data.size()));
    if (data.size() > kMaxFileBytes)
        return false;

    std::string temporary = path_ + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = close(fd) == 0 && written == data.size() && rename(temporary.c_str(), path_.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    changed_ = false;
    return true;
}
