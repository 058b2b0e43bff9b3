#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/shell/FileWatch.h"

namespace {

class FileWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/file-watch-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/doc.markup";
        Write(path_, "first");
        ASSERT_TRUE(watch_.Watch(path_.c_str(), &FileWatchTest::Changed, this));
        // Let the monitor settle before the test touches the file.
        RunFor(100);
    }
    void TearDown() override
    {
        watch_.Stop();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    static void Changed(void* context) { ++static_cast<FileWatchTest*>(context)->calls_; }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Runs the main loop for the time given.
    static void RunFor(unsigned milliseconds)
    {
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        g_timeout_add(milliseconds, [](gpointer data) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(data));
            return G_SOURCE_REMOVE;
        }, loop);
        g_main_loop_run(loop);
        g_main_loop_unref(loop);
    }

    std::string dir_;
    std::string path_;
    CFileWatch watch_;
    int calls_ = 0;
};

}  // namespace

TEST_F(FileWatchTest, OneSaveWrittenInPlaceCallsBackOnce)
{
    // An editor's save: truncate, write in pieces.
    for (int i = 0; i < 5; ++i) {
        std::ofstream file(path_, std::ios::binary | std::ios::app);
        file << "more" << i;
    }
    RunFor(CFileWatch::kSettleMilliseconds + 400);
    EXPECT_EQ(calls_, 1);
    Write(path_, "second");
    RunFor(CFileWatch::kSettleMilliseconds + 400);
    EXPECT_EQ(calls_, 2);
}

TEST_F(FileWatchTest, AFileReplacedByRenameIsFollowedAndSoIsTheNextOne)
{
    for (const char* bytes : {"second", "third"}) {
        const int before = calls_;
        const std::string temporary = dir_ + "/.doc.markup.swp";
        Write(temporary, bytes);
        ASSERT_EQ(std::rename(temporary.c_str(), path_.c_str()), 0);
        RunFor(CFileWatch::kSettleMilliseconds + 400);
        EXPECT_EQ(calls_, before + 1) << bytes;
    }
}

TEST_F(FileWatchTest, DeletionAndCreationAgainAreChangesButOtherFilesInTheFolderAreNot)
{
    Write(dir_ + "/other.markup", "x");
    RunFor(CFileWatch::kSettleMilliseconds + 300);
    EXPECT_EQ(calls_, 0);
    ASSERT_EQ(unlink(path_.c_str()), 0);
    RunFor(CFileWatch::kSettleMilliseconds + 300);
    EXPECT_EQ(calls_, 1);
    Write(path_, "back");
    RunFor(CFileWatch::kSettleMilliseconds + 300);
    EXPECT_EQ(calls_, 2);
}

TEST_F(FileWatchTest, AStoppedWatchCallsBackNoMore)
{
    Write(path_, "second");
    watch_.Stop();
    RunFor(CFileWatch::kSettleMilliseconds + 300);
    EXPECT_EQ(calls_, 0);
}
