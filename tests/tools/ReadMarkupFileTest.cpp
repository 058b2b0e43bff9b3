#include "tools/ReadMarkupFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// Bytes of every value, NUL included, in an order that shows a lost or doubled block.
std::string Bytes(std::size_t length)
{
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

std::string Text(const CString& markup)
{
    return std::string(static_cast<LPCSTR>(markup), static_cast<std::size_t>(markup.GetLength()));
}

}  // namespace

TEST(ReadMarkupFile, FilesOfAnySizeArriveByteForByte)
{
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{300001}}) {
        const std::string path = testing::TempDir() + "/read-markup-" + std::to_string(length);
        const std::string bytes = Bytes(length);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        CString markup("left over");
        std::string reason;
        EXPECT_TRUE(ReadMarkupFile(path, markup, reason)) << reason;
        EXPECT_EQ(Text(markup), bytes) << length;
        std::remove(path.c_str());
    }
}

TEST(ReadMarkupFile, APipeOfUnknownLengthArrivesWhole)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes = Bytes(1 << 20);
    std::thread writer([&] {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t wrote = write(ends[1], bytes.data() + at, bytes.size() - at);
            if (wrote <= 0)
                break;
            at += static_cast<std::size_t>(wrote);
        }
        close(ends[1]);
    });
    CString markup;
    std::string reason;
    EXPECT_TRUE(ReadMarkupFile("/proc/self/fd/" + std::to_string(ends[0]), markup, reason)) << reason;
    writer.join();
    close(ends[0]);
    EXPECT_EQ(Text(markup), bytes);
}

TEST(ReadMarkupFile, FailuresSayWhy)
{
    CString markup;
    std::string reason;
    EXPECT_FALSE(ReadMarkupFile("/no/such/file", markup, reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(ReadMarkupFile("/", markup, reason));
    EXPECT_EQ(reason, "Is a directory");

    // Lengths count in an int: a file of 2 GiB or more is refused, not cut short. The file is
    // sparse, so the test writes nothing.
    const std::string huge = testing::TempDir() + "/read-markup-huge";
    std::FILE* file = std::fopen(huge.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(ftruncate(fileno(file), 1LL << 31), 0);
    std::fclose(file);
    EXPECT_FALSE(ReadMarkupFile(huge, markup, reason));
    EXPECT_EQ(reason, "2 GiB or more, more than markup may have");
    std::remove(huge.c_str());
}
