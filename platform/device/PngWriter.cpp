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

// A page of text deflates at about 300 MB/s: a band of 64 rows is worth a thread of its own.
constexpr int kMaxBands = 4;
constexpr int kMinBandRows = 64;
constexpr int kRowsPerStep = 16;
constexpr std::size_t kOutputStep = 64 * 1024;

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

void ToRgbRow(const PixelRows& image, int y, unsigned char* out)
{
    const unsigned char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.stride;
    *out++ = 0;  // filter type None
    for (int x = 0; x < image.width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
        out[0] = static_cast<unsigned char>(pixel >> 16);
        out[1] = static_cast<unsigned char>(pixel >> 8);
        out[2] = static_cast<unsigned char>(pixel);
        out += 3;
    }
}

// Deflates the rows of a band into its buffer through a stream that deflateInit2 opened.
void DeflateRows(const PixelRows& image, Band& band, z_stream& stream)
{
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(image.width);
    std::vector<unsigned char> rows(rowBytes * kRowsPerStep);
    std::size_t used = 0;
    for (int y = band.firstRow; y < band.endRow && !band.failed; y += kRowsPerStep) {
        const int count = std::min(kRowsPerStep, band.endRow - y);
        for (int r = 0; r < count; ++r)
            ToRgbRow(image, y + r, rows.data() + r * rowBytes);
        const auto length = static_cast<uInt>(rowBytes * count);
        band.adler = adler32(band.adler, rows.data(), length);
        band.rawLength += length;
        stream.next_in = rows.data();
        stream.avail_in = length;
        const bool end = y + count == band.endRow;
        const int flush = !end ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            band.deflated.resize(used + kOutputStep);
            stream.next_out = band.deflated.data() + used;
            stream.avail_out = static_cast<uInt>(kOutputStep);
            if (deflate(&stream, flush) == Z_STREAM_ERROR)
                band.failed = true;
            used += kOutputStep - stream.avail_out;
        } while (stream.avail_out == 0 && !band.failed);
    }
    band.deflated.resize(used);
}

// A raw deflate stream of the band's rows. Every band but the last ends with a sync flush, on a
// byte boundary and without a final block, so that the bands join into one stream. Memory that
// runs out fails the band, on whatever thread it runs.
void DeflateBand(const PixelRows& image, Band& band)
{
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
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

std::vector<Band> SplitIntoBands(int height)
{
    const int byCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int count = std::clamp(std::min(byCores, height / kMinBandRows), 1, kMaxBands);
    std::vector<Band> bands(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Band& band = bands[static_cast<std::size_t>(i)];
        band.firstRow = static_cast<int>(static_cast<long long>(height) * i / count);
        band.endRow = static_cast<int>(static_cast<long long>(height) * (i + 1) / count);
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
    std::vector<Band> bands = SplitIntoBands(image.height);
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
