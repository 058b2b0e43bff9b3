#include "platform/base/ReadWholeFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/base/MarkupLimit.h"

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

// Standard input comes from fd while the object lives.
class StandardInputFrom {
public:
    explicit StandardInputFrom(int fd) : saved_(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
    ~StandardInputFrom()
    {
        dup2(saved_, STDIN_FILENO);
        close(saved_);
    }
    StandardInputFrom(const StandardInputFrom&) = delete;
    StandardInputFrom& operator=(const StandardInputFrom&) = delete;

private:
    int saved_;
};

}  // namespace

TEST(ReadWholeFile, FilesOfAnySizeArriveByteForByte)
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
        EXPECT_TRUE(ReadWholeFile(path, markup, reason)) << reason;
        EXPECT_EQ(Text(markup), bytes) << length;
        std::remove(path.c_str());
    }
}

TEST(ReadWholeFile, StandardInputOfUnknownLengthArrivesWhole)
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
    {
        StandardInputFrom input(ends[0]);
        EXPECT_TRUE(ReadWholeFile("-", markup, reason)) << reason;
    }
    writer.join();
    close(ends[0]);
    EXPECT_EQ(Text(markup), bytes);
}

// A FIFO with no writer would hold a blocking open for good; devices and sockets are no
// documents either. Each is refused at once, by name, with nothing read.
TEST(ReadWholeFile, ANamedFileThatIsNotARegularFileIsRefusedWithoutWaiting)
{
    const std::string fifo = testing::TempDir() + "/read-markup-fifo";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = testing::TempDir() + "/read-markup-socket";
    std::remove(socketPath.c_str());
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);

    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/urandom"),
                                    std::string("/dev/null"), socketPath,
                                    "/proc/self/fd/" + std::to_string(ends[0])}) {
        CString markup("kept");
        std::string reason;
        EXPECT_FALSE(ReadWholeFile(path, markup, reason)) << path;
        EXPECT_EQ(reason, "not a regular file") << path;
        EXPECT_EQ(Text(markup), "kept") << path;
    }
    close(ends[0]);
    close(ends[1]);
    close(listening);
    std::remove(fifo.c_str());
    std::remove(socketPath.c_str());
}

TEST(ReadWholeFile, FailuresSayWhy)
{
    CString markup;
    std::string reason;
    EXPECT_FALSE(ReadWholeFile("/no/such/file", markup, reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(ReadWholeFile("/", markup, reason));
    EXPECT_EQ(reason, "Is a directory");

    // A file over the limit is refused by its size, not cut short; one at the limit is read. The
    // files are sparse, so the test writes next to nothing.
    const std::string huge = testing::TempDir() + "/read-markup-huge";
    for (const long long size : {kMaxMarkupBytes + 1, 1LL << 31, 1LL << 40}) {
        std::FILE* file = std::fopen(huge.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(ftruncate(fileno(file), size), 0);
        std::fclose(file);
        EXPECT_FALSE(ReadWholeFile(huge, markup, reason)) << size;
        EXPECT_EQ(reason, "larger than 256 MiB, the most markup may have") << size;
    }
    ASSERT_EQ(truncate(huge.c_str(), kMaxMarkupBytes), 0);
    EXPECT_TRUE(ReadWholeFile(huge, markup, reason)) << reason;
    EXPECT_EQ(markup.GetLength(), kMaxMarkupBytes);
    std::remove(huge.c_str());
}

// Standard input may be anything; an endless one is read only to one byte past the limit.
TEST(ReadWholeFile, AnEndlessStandardInputStopsAtTheLimit)
{
    const int zero = open("/dev/zero", O_RDONLY);
    ASSERT_GE(zero, 0);
    CString markup("kept");
    std::string reason;
    {
        StandardInputFrom input(zero);
        EXPECT_FALSE(ReadWholeFile("-", markup, reason));
    }
    close(zero);
    EXPECT_EQ(reason, "larger than 256 MiB, the most markup may have");
    EXPECT_EQ(Text(markup), "kept");
}
