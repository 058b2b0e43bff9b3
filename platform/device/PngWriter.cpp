#include "platform/device/PngWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

namespace {

// A thread costs about as much CPU (its start, some 90 faults of fresh memory) as deflating 20
// to 30 rows of text 800 pixels wide, and saves time only when it takes many more: a band takes
// at least 128 rows that are not copies of the row above.
constexpr int kMaxBands = 4;
constexpr int kMinBandRows = 128;
constexpr std::size_t kOutputStep = 16 * 1024;
// The input a fresh stream takes before zlib slides its 64 KiB window down, which rewrites the
// whole hash table and chain of matches: at zlib's fastest level, on an image of little but
// background, more than half the time of deflating. So every this many bytes the stream starts afresh.
constexpr std::size_t kSegmentBytes = 2 * 32 * 1024 - 262;
constexpr int kMemLevel = 6;

struct Band {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    // Of the band's filtered rows, which the zlib stream's checksum combines.
    uLong adler = 0;
    uLong rawLength = 0;
    bool failed = false;
};

void ToRgbRow(const unsigned char* row, int width, unsigned char* out)
{
    *out++ = 0;  // filter type None
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
        out[0] = static_cast<unsigned char>(pixel >> 16);
        out[1] = static_cast<unsigned char>(pixel >> 8);
        out[2] = static_cast<unsigned char>(pixel);
        out += 3;
    }
}

bool RepeatsRowAbove(const PixelRows& image, int y)
{
    const unsigned char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.stride;
    return y > 0 && std::memcmp(row - image.stride, row, 4 * static_cast<std::size_t>(image.width)) == 0;
}

// A band's rows as PNG takes them, and their checksum.
class RowConverter {
public:
    RowConverter(const PixelRows& image, Band& band) : image_(image), band_(band), rowBytes_(RowBytes(image)) {}

    static std::size_t RowBytes(const PixelRows& image) { return 1 + 3 * static_cast<std::size_t>(image.width); }

    // Row y into out. Most rows of a page are background, each like the one above it: such a row
    // is copied and its checksum reused.
    void Convert(int y, unsigned char* out)
    {
        const unsigned char* row = image_.data + static_cast<std::ptrdiff_t>(y) * image_.stride;
        if (previousOut_ && RepeatsRowAbove(image_, y)) {
            std::memcpy(out, previousOut_, rowBytes_);
        } else {
            ToRgbRow(row, image_.width, out);
            rowAdler_ = adler32(adler32(0, nullptr, 0), out, static_cast<uInt>(rowBytes_));
        }
        band_.adler = adler32_combine(band_.adler, rowAdler_, static_cast<z_off_t>(rowBytes_));
        band_.rawLength += rowBytes_;
        previousOut_ = out;
    }

private:
    const PixelRows& image_;
    Band& band_;
    std::size_t rowBytes_;
    // Where the previous row was converted to: the caller keeps it until the next row.
    const unsigned char* previousOut_ = nullptr;
    uLong rowAdler_ = 0;
};

// Deflates length bytes with flush, appending to the band's buffer through output.
void Deflate(z_stream& stream, unsigned char* data, std::size_t length, int flush, std::vector<unsigned char>& output,
             Band& band)
{
    stream.next_in = data;
    stream.avail_in = static_cast<uInt>(length);
    do {
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        if (deflate(&stream, flush) == Z_STREAM_ERROR)
            band.failed = true;
        band.deflated.insert(band.deflated.end(), output.data(), stream.next_out);
    } while (stream.avail_out == 0 && !band.failed);
}

// Deflates the rows of a band into its buffer through a stream that deflateInit2 opened, a
// segment at a time: each but the band's last ends with a sync flush, on a byte boundary and
// without a final block, so that a stream started afresh continues the same deflate data.
void DeflateRows(const PixelRows& image, Band& band, z_stream& stream)
{
    const std::size_t rowBytes = RowConverter::RowBytes(image);
    const int segmentRows = static_cast<int>(std::max<std::size_t>(1, kSegmentBytes / rowBytes));
    const int bandRows = band.endRow - band.firstRow;
    // Two segments' room, so that the first row of one may be copied from the last of the other.
    std::vector<unsigned char> rows(2 * rowBytes * static_cast<std::size_t>(std::min(segmentRows, bandRows)));
    std::vector<unsigned char> output(kOutputStep);
    RowConverter converter(image, band);
    unsigned char* segment = rows.data();
    for (int y = band.firstRow; y < band.endRow && !band.failed; y += segmentRows) {
        const int count = std::min(segmentRows, band.endRow - y);
        segment = segment == rows.data() ? rows.data() + rows.size() / 2 : rows.data();
        for (int r = 0; r < count; ++r)
            converter.Convert(y + r, segment + r * rowBytes);
        if (y != band.firstRow && deflateReset(&stream) != Z_OK)
            band.failed = true;
        const bool end = y + count == band.endRow;
        Deflate(stream, segment, rowBytes * count, end && band.last ? Z_FINISH : Z_SYNC_FLUSH, output, band);
    }
}

// A raw deflate stream of the band's rows; every band but the last ends with a sync flush, so
// that the bands join into one stream. Memory that runs out fails the band, on whatever thread it
// runs.
void DeflateBand(const PixelRows& image, Band& band)
{
    z_stream stream{};
    // A hash table of 8 K entries instead of zlib's default 32 K: a segment of 64 KiB fills it
    // as well (the images come out within 0.1 % of the size), and each fresh start clears a
    // quarter of the memory.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
        band.failed = true;
        return;
    }
    band.adler = adler32(0, nullptr, 0);
    try {
        DeflateRows(image, band, stream);
    } catch (const std::bad_alloc&) {
        band.failed = true;
    }
    deflateEnd(&stream);
}

void PutBigEndian(std::uint32_t value, unsigned char* out)
{
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

using Bytes = std::pair<const unsigned char*, std::size_t>;

bool WriteChunk(std::FILE* file, const char* type, std::initializer_list<Bytes> parts)
{
    std::size_t length = 0;
    for (const Bytes& part : parts)
        length += part.second;
    unsigned char head[8];
    PutBigEndian(static_cast<std::uint32_t>(length), head);
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    bool written = std::fwrite(head, 1, sizeof head, file) == sizeof head;
    for (const Bytes& part : parts) {
        if (part.second == 0)
            continue;  // zlib takes a null buffer for a new checksum
        crc = crc32(crc, part.first, static_cast<uInt>(part.second));
        written = written && std::fwrite(part.first, 1, part.second, file) == part.second;
    }
    unsigned char tail[4];
    PutBigEndian(static_cast<std::uint32_t>(crc), tail);
    return written && std::fwrite(tail, 1, sizeof tail, file) == sizeof tail;
}

// Bands of about as many rows to deflate each, a repeated row costing next to nothing.
std::vector<Band> SplitIntoBands(const PixelRows& image)
{
    std::vector<int> distinctBefore(static_cast<std::size_t>(image.height) + 1, 0);
    for (int y = 0; y < image.height; ++y)
        distinctBefore[y + 1] = distinctBefore[y] + (RepeatsRowAbove(image, y) ? 0 : 1);
    const int distinct = distinctBefore.back();
    const int byCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int count = std::clamp(std::min(byCores, distinct / kMinBandRows), 1, kMaxBands);
    std::vector<Band> bands(static_cast<std::size_t>(count));
    int y = 0;
    for (int i = 0; i < count; ++i) {
        Band& band = bands[static_cast<std::size_t>(i)];
        const long long target = static_cast<long long>(distinct) * (i + 1) / count;
        band.firstRow = y;
        while (y < image.height && (i == count - 1 || distinctBefore[y + 1] <= target))
            ++y;
        band.endRow = y;
    }
    bands.back().last = true;
    return bands;
}

// The first band on the calling thread, each other one on a thread of its own where one can be
// started.
void DeflateBands(const PixelRows& image, std::vector<Band>& bands)
{
    std::vector<std::thread> threads;
    threads.reserve(bands.size());
    for (std::size_t i = 1; i < bands.size(); ++i) {
        try {
            threads.emplace_back(DeflateBand, std::cref(image), std::ref(bands[i]));
        } catch (const std::system_error&) {
            DeflateBand(image, bands[i]);
        }
    }
    DeflateBand(image, bands.front());
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace

int WritePngFile(std::FILE* file, const PixelRows& image)
{
    std::vector<Band> bands = SplitIntoBands(image);
    DeflateBands(image, bands);
    uLong adler = bands.front().adler;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (bands[i].failed)
            return ENOMEM;
        if (i > 0)
            adler = adler32_combine(adler, bands[i].adler, static_cast<z_off_t>(bands[i].rawLength));
    }

    errno = 0;
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool written = std::fwrite(kSignature, 1, sizeof kSignature, file) == sizeof kSignature;
    unsigned char header[13];
    PutBigEndian(static_cast<std::uint32_t>(image.width), header);
    PutBigEndian(static_cast<std::uint32_t>(image.height), header + 4);
    const unsigned char format[] = {8, 2, 0, 0, 0};  // 8-bit RGB, deflate, no interlace
    std::memcpy(header + 8, format, sizeof format);
    written = written && WriteChunk(file, "IHDR", {{header, sizeof header}});
    // The zlib stream: its header (deflate, 32 KiB window, fastest), the bands, the checksum.
    static const unsigned char kZlibHeader[] = {0x78, 0x01};
    unsigned char checksum[4];
    PutBigEndian(static_cast<std::uint32_t>(adler), checksum);
    for (std::size_t i = 0; i < bands.size() && written; ++i) {
        const Band& band = bands[i];
        const Bytes before = i == 0 ? Bytes{kZlibHeader, sizeof kZlibHeader} : Bytes{nullptr, 0};
        const Bytes after = band.last ? Bytes{checksum, sizeof checksum} : Bytes{nullptr, 0};
        written = WriteChunk(file, "IDAT", {before, {band.deflated.data(), band.deflated.size()}, after});
    }
    written = written && WriteChunk(file, "IEND", {});
    written = written && std::fflush(file) == 0;
    return written ? 0 : (errno ? errno : EIO);
}
