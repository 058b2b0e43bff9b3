#include "platform/base/ReplacingFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/replacing-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        target_ = dir_ + "/out.png";
        std::ofstream(target_) << "old";
        chmod(target_.c_str(), 0640);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int Entries() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), {})); }

    std::string dir_;
    std::string target_;
};

}  // namespace

TEST_F(ReplacingFileTest, TheTargetChangesOnlyWhenTheNewFileIsCommitted)
{
    {
        ReplacingFile file;
        std::string reason;
        ASSERT_TRUE(file.Open(target_, reason)) << reason;
        std::fputs("half", file.File());
        std::fflush(file.File());
        EXPECT_EQ(Read(target_), "old");
        EXPECT_EQ(Entries(), 2);  // the target and the file beside it
    }
    // Given up: the old file, and nothing else.
    EXPECT_EQ(Read(target_), "old");
    EXPECT_EQ(Entries(), 1);

    ReplacingFile file;
    std::string reason;
    ASSERT_TRUE(file.Open(target_, reason)) << reason;
    std::fputs("new", file.File());
    ASSERT_TRUE(file.Commit(reason)) << reason;
    EXPECT_EQ(Read(target_), "new");
    EXPECT_EQ(Entries(), 1);
    struct stat status {};
    ASSERT_EQ(stat(target_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u) << "the old file's mode";
}

TEST_F(ReplacingFileTest, ALinkStaysALinkToTheReplacedFile)
{
    const std::string link = dir_ + "/link.png";
    ASSERT_EQ(symlink(target_.c_str(), link.c_str()), 0);
    ReplacingFile file;
    std::string reason;
    ASSERT_TRUE(file.Open(link, reason)) << reason;
    std::fputs("through the link", file.File());
    ASSERT_TRUE(file.Commit(reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target_), "through the link");
}

TEST_F(ReplacingFileTest, WhatIsNoRegularFileIsWrittenInPlaceAndFailuresSayWhy)
{
    ReplacingFile device;
    std::string reason;
    ASSERT_TRUE(device.Open("/dev/null", reason)) << reason;
    std::fputs("gone", device.File());
    EXPECT_TRUE(device.Commit(reason)) << reason;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ReplacingFile full;
    ASSERT_TRUE(full.Open("/dev/full", reason)) << reason;
    std::fputs("no room", full.File());
    EXPECT_FALSE(full.Commit(reason));
    EXPECT_EQ(reason, "No space left on device");

    ReplacingFile nowhere;
    EXPECT_FALSE(nowhere.Open(dir_ + "/missing/out.png", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(nowhere.Open(dir_, reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_EQ(Entries(), 1);
}
