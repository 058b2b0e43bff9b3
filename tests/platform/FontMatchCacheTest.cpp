#include "platform/device/FontMatchCache.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "platform/device/FontEngine.h"

namespace {

// A fontconfig of the test's own: one configuration file naming one font folder that holds copies
// of two faces, and a fontconfig cache inside the test's folder.
class FontMatchCacheTest : public ::testing::Test {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/font-match-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fonts_ = dir_ + "/fonts";
        conf_ = dir_ + "/etc/fonts.conf";
        ASSERT_EQ(mkdir(fonts_.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((dir_ + "/etc").c_str(), 0700), 0);
        Copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts_ + "/DejaVuSans.ttf");
        Copy("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", fonts_ + "/DejaVuSans-Bold.ttf");
        Copy("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
             fonts_ + "/LiberationSerif-Italic.ttf");
        std::ofstream(conf_) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << fonts_
                             << "</dir>\n  <cachedir>" << dir_ << "/fc-cache</cachedir>\n"
                             << "  <alias><family>Times New Roman</family><prefer><family>Liberation Serif"
                                "</family></prefer></alias>\n</fontconfig>\n";
        for (const char* name : {"FONTCONFIG_FILE", "XDG_CACHE_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? value : "", value != nullptr});
        }
        setenv("FONTCONFIG_FILE", conf_.c_str(), 1);
        setenv("XDG_CACHE_HOME", (dir_ + "/cache").c_str(), 1);
        // Where an engine writes too.
        cache_ = FontMatchCache::DefaultPath();
    }

    void TearDown() override
    {
        for (const Saved& saved : saved_) {
            if (saved.present)
                setenv(saved.name, saved.value.c_str(), 1);
            else
                unsetenv(saved.name);
        }
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    static void Copy(const std::string& from, const std::string& to)
    {
        std::ifstream in(from, std::ios::binary);
        ASSERT_TRUE(in) << from;
        std::ofstream(to, std::ios::binary) << in.rdbuf();
    }

    // Every key of Requests() answered by fontconfig, and the cache saved with those answers.
    std::vector<FontMatch> SaveAnswers(FcConfig* config)
    {
        FontMatchCache cache(cache_);
        cache.Bind(config);
        std::vector<FontMatch> answers;
        for (const FontMatchKey& key : Requests()) {
            answers.push_back(MatchFontConfig(config, key));
            cache.Add(key, answers.back());
        }
        EXPECT_TRUE(cache.Save());
        return answers;
    }

    static std::vector<FontMatchKey> Requests()
    {
        return {
            {"DejaVu Sans", false, false, 13},  {"DejaVu Sans", true, false, 13},
            {"DejaVu Sans", false, true, 16},   {"DejaVu Sans", true, true, 40},
            {"Times New Roman", false, true, 13}, {"Times New Roman", false, false, 13},
            {"No Such Family", false, false, 9}, {"", false, false, 12},
            {"", true, false, 2048},
        };
    }

    // Sets path's modification time a second later, as an edit would.
    static void Touch(const std::string& path)
    {
        struct stat info{};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        timespec times[2] = {info.st_atim, info.st_mtim};
        times[1].tv_sec += 1;
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    bool Loads() const
    {
        FontMatchCache cache(cache_);
        return cache.Load();
    }

    struct Saved {
        const char* name;
        std::string value;
        bool present;
    };
    std::vector<Saved> saved_;
    std::string dir_;
    std::string fonts_;
    std::string conf_;
    std::string cache_;
};

struct ConfigHolder {
    FcConfig* config = LoadFontConfig();
    ~ConfigHolder()
    {
        if (config)
            FcConfigDestroy(config);
    }
};

}  // namespace

TEST_F(FontMatchCacheTest, TheCacheAnswersAsFontconfigDoes)
{
    std::vector<FontMatch> answers;
    {
        ConfigHolder loaded;
        ASSERT_NE(loaded.config, nullptr);
        answers = SaveAnswers(loaded.config);
    }
    // The private configuration is the one answering: its faces, its alias, a fallback for the rest.
    EXPECT_EQ(answers[0].file, fonts_ + "/DejaVuSans.ttf");
    EXPECT_EQ(answers[1].file, fonts_ + "/DejaVuSans-Bold.ttf");
    EXPECT_EQ(answers[4].file, fonts_ + "/LiberationSerif-Italic.ttf");
    EXPECT_EQ(answers[4].family, "Liberation Serif");

    FontMatchCache cache(cache_);
    ASSERT_TRUE(cache.Load());
    ConfigHolder fresh;
    const std::vector<FontMatchKey> requests = Requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const FontMatch* kept = cache.Find(requests[i]);
        ASSERT_NE(kept, nullptr) << requests[i].family;
        EXPECT_EQ(*kept, answers[i]) << requests[i].family;
        const FontMatch asked = MatchFontConfig(fresh.config, requests[i]);
        EXPECT_EQ(kept->file, asked.file) << requests[i].family;
        EXPECT_EQ(kept->index, asked.index) << requests[i].family;
    }
    EXPECT_EQ(cache.Find({"DejaVu Sans", false, false, 14}), nullptr);
    EXPECT_FALSE(cache.Changed());
}

TEST_F(FontMatchCacheTest, AnyChangeFontconfigWouldSeeMakesTheCacheStale)
{
    struct Change {
        const char* what;
        void (*apply)(FontMatchCacheTest& test, const std::vector<FontMatch>& answers);
    };
    const Change changes[] = {
        {"configuration edited", [](FontMatchCacheTest& t, const std::vector<FontMatch>&) { Touch(t.conf_); }},
        {"font folder touched", [](FontMatchCacheTest& t, const std::vector<FontMatch>&) { Touch(t.fonts_); }},
        {"font added",
         [](FontMatchCacheTest& t, const std::vector<FontMatch>&) {
             Copy(t.fonts_ + "/DejaVuSans.ttf", t.fonts_ + "/Another.ttf");
         }},
        {"chosen face rewritten", [](FontMatchCacheTest&, const std::vector<FontMatch>& answers) {
             std::ofstream(answers[0].file, std::ios::app) << ' ';
         }},
        {"file beside the configuration",
         [](FontMatchCacheTest& t, const std::vector<FontMatch>&) { std::ofstream(t.dir_ + "/etc/local.conf") << ""; }},
        {"user configuration made", [](FontMatchCacheTest& t, const std::vector<FontMatch>&) {
             // The folder fontconfig's rules would look in, while it is missing.
             const std::string home = t.dir_ + "/config-home";
             mkdir(home.c_str(), 0700);
             setenv("XDG_CONFIG_HOME", home.c_str(), 1);
             ConfigHolder loaded;
             t.SaveAnswers(loaded.config);
             ASSERT_TRUE(t.Loads());
             mkdir((home + "/fontconfig").c_str(), 0700);
         }},
        {"language changed", [](FontMatchCacheTest&, const std::vector<FontMatch>&) { setenv("FC_LANG", "ja", 1); }},
    };
    for (const Change& change : changes) {
        std::vector<FontMatch> answers;
        {
            ConfigHolder loaded;
            answers = SaveAnswers(loaded.config);
        }
        ASSERT_TRUE(Loads()) << change.what;
        change.apply(*this, answers);
        EXPECT_FALSE(Loads()) << change.what;
        unsetenv("FC_LANG");
        unsetenv("XDG_CONFIG_HOME");
    }
}

TEST_F(FontMatchCacheTest, TheFileIsInTheUsersCacheFolder)
{
    const std::string file = std::string("/orvanto2/font-matches-") + program_invocation_short_name;
    struct Case {
        const char* xdgCacheHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/cache", "/home/u", "/xdg/cache" + file},
        {nullptr, "/home/u", "/home/u/.cache" + file},
        // A relative XDG_CACHE_HOME counts as unset.
        {"relative/cache", "/home/u", "/home/u/.cache" + file},
        {"", "/home/u", "/home/u/.cache" + file},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        c.xdgCacheHome ? setenv("XDG_CACHE_HOME", c.xdgCacheHome, 1) : unsetenv("XDG_CACHE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(FontMatchCache::DefaultPath(), c.expected) << (c.xdgCacheHome ? c.xdgCacheHome : "unset");
    }
}

// A long run loads the configuration after a font was installed: the answers read at its start
// must not be saved as if they came from the new configuration.
TEST_F(FontMatchCacheTest, AnswersReadBeforeAChangeAreDroppedWhenTheNewConfigurationIsBound)
{
    {
        ConfigHolder loaded;
        SaveAnswers(loaded.config);
    }
    FontMatchCache cache(cache_);
    ASSERT_TRUE(cache.Load());
    ASSERT_NE(cache.Find(Requests()[0]), nullptr);
    Copy(fonts_ + "/DejaVuSans-Bold.ttf", fonts_ + "/Another-Bold.ttf");
    ConfigHolder changed;
    cache.Bind(changed.config);
    EXPECT_EQ(cache.Find(Requests()[0]), nullptr);
    cache.Add(Requests()[1], MatchFontConfig(changed.config, Requests()[1]));
    ASSERT_TRUE(cache.Save());

    FontMatchCache next(cache_);
    ASSERT_TRUE(next.Load());
    EXPECT_EQ(next.Find(Requests()[0]), nullptr);
    ASSERT_NE(next.Find(Requests()[1]), nullptr);
    EXPECT_EQ(*next.Find(Requests()[1]), MatchFontConfig(changed.config, Requests()[1]));
}

TEST_F(FontMatchCacheTest, ACorruptOrForeignFileIsIgnored)
{
    {
        ConfigHolder loaded;
        SaveAnswers(loaded.config);
    }
    std::string good;
    {
        std::ifstream in(cache_, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(good.size(), 100u);
    std::vector<std::string> bad = {
        "", "garbage", good.substr(0, good.size() / 2), good.substr(0, good.size() - 1), good + "x",
        std::string(FontMatchCache::kMaxFileBytes + 1, 'a'),
    };
    for (std::size_t at : {std::size_t(0), std::size_t(30), good.size() / 2, good.size() - 1}) {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x20);
        bad.push_back(flipped);
    }
    for (std::size_t i = 0; i < bad.size(); ++i) {
        std::ofstream(cache_, std::ios::binary | std::ios::trunc) << bad[i];
        FontMatchCache cache(cache_);
        EXPECT_FALSE(cache.Load()) << "case " << i;
        EXPECT_EQ(cache.Find(Requests()[0]), nullptr) << "case " << i;
    }
    // A folder where the file should be is unreadable, and cannot be saved over either.
    std::remove(cache_.c_str());
    ASSERT_EQ(mkdir(cache_.c_str(), 0700), 0);
    EXPECT_FALSE(Loads());
    ConfigHolder loaded;
    FontMatchCache cache(cache_);
    cache.Bind(loaded.config);
    cache.Add(Requests()[0], MatchFontConfig(loaded.config, Requests()[0]));
    EXPECT_FALSE(cache.Save());
}

TEST_F(FontMatchCacheTest, AnEngineWritesTheCacheAndTheNextRealizesTheSameFaces)
{
    FontRequest spec;
    spec.height = -13;
    spec.face = "Times New Roman";
    const char text[] = "Cached faces";
    std::string first;
    SIZE firstExtent{};
    {
        FontEngine fonts;
        first = fonts.Realize(spec, TextEncoding::Windows1252)->Family();
        firstExtent = fonts.TextExtent(spec, TextEncoding::Windows1252, text, sizeof text - 1);
    }
    EXPECT_EQ(first, "Liberation Serif");
    ASSERT_TRUE(Loads());
    FontEngine fonts;
    EXPECT_EQ(fonts.Realize(spec, TextEncoding::Windows1252)->Family(), first);
    const SIZE extent = fonts.TextExtent(spec, TextEncoding::Windows1252, text, sizeof text - 1);
    EXPECT_EQ(extent.cx, firstExtent.cx);
    EXPECT_EQ(extent.cy, firstExtent.cy);
}
