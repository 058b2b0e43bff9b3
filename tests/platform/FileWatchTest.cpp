/*
 * Runs CFileWatch against a real file in a fresh temporary folder and counts its callbacks. The
 * fixture starts the watch before each test body; a test then changes the file and runs the GLib
 * main loop for longer than the settle time, so that a burst of changes has time to end in its
 * callback. Counts are compared after each such run.
 */
#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/shell/FileWatch.h"

namespace {

class FileWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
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
        // The watch holds a pointer to this fixture as its context, so it is stopped before the
        // folder's removal can count as a change.
        watch_.Stop();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    static void Changed(void* context)
    {
        auto* test = static_cast<FileWatchTest*>(context);
        ++test->calls_;
        test->lastCall_ = std::chrono::steady_clock::now();
    }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Runs the main loop for the time given.
    static void RunFor(unsigned milliseconds)
    {
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        // Returning G_SOURCE_REMOVE makes the timeout fire once, so it cannot reach the loop after
        // the unref below.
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
    std::chrono::steady_clock::time_point lastCall_;
};

}  // namespace

TEST_F(FileWatchTest, OneSaveWrittenInPlaceCallsBackOnce)
{
    // An editor's save: truncate, write in pieces.
    for (int i = 0; i < 5; ++i) {
        // The stream closes at the end of each pass, so five separate writes must merge into one
        // callback.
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
        // Being in the same folder keeps the rename within one file system, where it replaces
        // path_ in one step with a different file.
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
    // No main loop runs between the write and Stop, so the change is still undelivered and must be
    // dropped.
    watch_.Stop();
    RunFor(CFileWatch::kSettleMilliseconds + 300);
    EXPECT_EQ(calls_, 0);
}

// Written ten times a second, the file never settles; it is called back for every half second
// all the same, and once more when the writes stop.
TEST_F(FileWatchTest, AFileThatKeepsChangingIsCalledBackForWhileItChanges)
{
    // Set by the writer thread and read only after join, so it needs no lock.
    std::chrono::steady_clock::time_point lastWrite;
    std::thread writer([&] {
        for (int i = 0; i < 30; ++i) {
            Write(path_, "write " + std::to_string(i));
            lastWrite = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Thirty writes with 100 ms sleeps take at least 3000 ms, so this run ends while the file is
    // still changing.
    RunFor(2900);
    const int duringWrites = calls_;
    writer.join();
    RunFor(CFileWatch::kSettleMilliseconds + 400);
    // Six at most; fewer where the machine is slow to deliver the events.
    EXPECT_GE(duringWrites, 3);
    EXPECT_LE(duringWrites, 7);
    EXPECT_GT(lastCall_, lastWrite) << "no call once the file settled";
}
