// Test-side .qim reader: magic, chunk headers, HEAD, EXTD and DATA of every format back to pixels.
#include "qim_reader.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "fastlz.h"

// qoi_decode comes from the converter library, which compiles the QOI functions once.
#include <qoi.h>

namespace {

// parseQim compares the first eight bytes of the file with this array.
constexpr uint8_t kMagic[8] = {0xBB, 'Q', 'I', 'M', 'z', 'a', 'r', 'n'};
// Every chunk header carries this value after its tag, and parseQim refuses a chunk without it.
constexpr uint32_t kChunkMark = 0x1EF;
// Four tag bytes, a four-byte mark and a four-byte big-endian payload length.
constexpr std::size_t kChunkHeaderSize = 12;
// Four magic bytes, big-endian width and height, then one channel byte and one colour-space byte.
constexpr std::size_t kQoiHeaderSize = 14;
// The QOI stream must end with these eight bytes.
constexpr uint8_t kQoiEndMarker[8] = {0, 0, 0, 0, 0, 0, 0, 1};
// Nothing the tests write comes near this; it keeps a damaged size from allocating without bound.
constexpr uint64_t kMaxBodyBytes = uint64_t(1) << 30;

// Big-endian: bytes 00 00 01 02 give 0x102.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Palette entries are stored little-endian, so they compare directly with TestImage::at words.
uint32_t le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }

// These formats store a palette and one index byte per pixel, and they are the only ones allowed
// an EXTD chunk.
bool isColourTable(uint8_t format) { return format == 0 || format == 5 || format == 6; }

// Reads the pixel or index part that starts at offset of the DATA payload: stored as is, or
// as a 32-bit size followed by one FastLZ block. expected is the required size (0: any).
std::string readBody(const std::vector<uint8_t>& payload, std::size_t offset, uint64_t expected, QimImage& image) {
    if (!image.compressed) {
        // A stored part takes the rest of the payload. With expected 0 any length passes, since
        // QOI streams have no fixed size.
        if (expected != 0 && payload.size() - offset != expected)
            return "stored part is " + std::to_string(payload.size() - offset) + " bytes, expected " +
                   std::to_string(expected);
        image.body.assign(payload.begin() + offset, payload.end());
        return "";
    }
    // A compressed part needs its four-byte size and at least one block byte, from which the level
    // is read.
    if (payload.size() - offset < 5) return "compressed part shorter than its size and one byte";
    image.storedSize = be32(&payload[offset]);
    if (expected != 0 && image.storedSize != expected)
        return "size before the block is " + std::to_string(image.storedSize) + ", expected " +
               std::to_string(expected);
    // Refused before allocating, so a damaged size cannot make the reader reserve gigabytes.
    if (image.storedSize == 0 || image.storedSize > kMaxBodyBytes) return "implausible stored size";
    const uint8_t* block = &payload[offset + 4];
    const std::size_t blockLength = payload.size() - offset - 4;
    // FastLZ keeps the level in the top three bits of the block's first byte, with 0 meaning level
    // 1, so adding one gives the level.
    image.blockLevel = uint8_t((block[0] >> 5) + 1);
    image.body.assign(image.storedSize, 0);
    // The whole rest of the payload is one block, and it must expand to exactly storedSize bytes.
    const int produced = fastlz_decompress(block, int(blockLength), image.body.data(), int(image.storedSize));
    if (produced != int(image.storedSize))
        return "FastLZ block gave " + std::to_string(produced) + " bytes, expected " + std::to_string(image.storedSize);
    return "";
}

std::string readColourTable(const std::vector<uint8_t>& payload, QimImage& image) {
    if (payload.size() < 4) return "colour table without entry count";
    const uint32_t count = be32(payload.data());
    // One index byte per pixel allows 1 to 256 entries.
    if (count < 1 || count > 256) return "entry count " + std::to_string(count);
    if (payload.size() < 4 + 4 * std::size_t(count)) return "palette runs past the chunk";
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t colour = le32(&payload[4 + 4 * i]);
        // Format 5 stores alpha only, so an entry with any blue, green or red bit is refused.
        if (image.format == 5 && (colour & 0x00FFFFFF) != 0) return "alpha-only entry with colour";
        image.palette.push_back(colour);
    }
    // The plane width is the true width aligned to 16, and format 6 also aligns the height to 4,
    // so 20 x 13 gives a 32 x 16 plane of 512 bytes.
    const uint32_t planeWidth = alignUp(image.width, 16);
    const uint32_t planeHeight = image.format == 6 ? alignUp(image.height, 4) : image.height;
    const uint64_t planeSize = uint64_t(planeWidth) * planeHeight;
    std::string error = readBody(payload, 4 + 4 * std::size_t(count), planeSize, image);
    if (!error.empty()) return error;
    // plane keeps the stored order. Format 6 stores 4 x 4 tiles, which are put back in row order
    // before indexing.
    image.plane = image.body;
    const std::vector<uint8_t> rows = image.format == 6 ? untile(image.plane, planeWidth, planeHeight, 1) : image.plane;

    image.pixels.resize(std::size_t(image.width) * image.height * 4);
    for (uint32_t y = 0; y < planeHeight; ++y) {
        for (uint32_t x = 0; x < planeWidth; ++x) {
            const uint8_t index = rows[std::size_t(y) * planeWidth + x];
            // Positions past the true width or height are padding and must hold index 0.
            if (x >= image.width || y >= image.height) {
                if (index != 0) return "non-zero index in the padding";
                continue;
            }
            // An index must stay below the entry count, even though one byte could address 256
            // entries.
            if (index >= count) return "index " + std::to_string(index) + " beyond the palette";
            const uint32_t colour = image.palette[index];
            uint8_t* out = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = uint8_t(colour >> (8 * c));
        }
    }
    return "";
}

std::string readQoi(const std::vector<uint8_t>& payload, QimImage& image) {
    // The QOI stream is the whole payload, either stored as is or held in one FastLZ block.
    std::string error = readBody(payload, 0, 0, image);
    if (!error.empty()) return error;
    const std::vector<uint8_t>& stream = image.body;
    if (stream.size() < kQoiHeaderSize + sizeof kQoiEndMarker) return "QOI stream too short";
    if (std::memcmp(stream.data(), "qoif", 4) != 0) return "QOI magic missing";
    image.qoiWidth = be32(&stream[4]);
    image.qoiHeight = be32(&stream[8]);
    // The converter writes four channels and colour space 0, and decoding below also asks for four
    // channels.
    if (stream[12] != 4 || stream[13] != 0) return "QOI channels or colour space not 4 and 0";
    if (std::memcmp(&stream[stream.size() - 8], kQoiEndMarker, 8) != 0) return "QOI end marker missing";
    const bool tiled = image.format == 7;
    // Format 7 pads the stream as format 6 pads its plane, so 20 x 13 is stated as 32 x 16. Format
    // 1 states the true size.
    const uint32_t width = tiled ? alignUp(image.width, 16) : image.width;
    const uint32_t height = tiled ? alignUp(image.height, 4) : image.height;
    if (image.qoiWidth != width || image.qoiHeight != height)
        return "QOI header states " + std::to_string(image.qoiWidth) + " x " + std::to_string(image.qoiHeight);

    qoi_desc desc;
    // qoi_decode returns memory from malloc, so the unique_ptr frees it with std::free on every
    // return path.
    std::unique_ptr<uint8_t, decltype(&std::free)> decoded(
        static_cast<uint8_t*>(qoi_decode(stream.data(), int(stream.size()), &desc, 4)), &std::free);
    if (!decoded) return "QOI stream does not decode";
    // The header sizes were checked to equal width and height, so the decoded buffer holds width *
    // height * 4 bytes.
    std::vector<uint8_t> plane(decoded.get(), decoded.get() + std::size_t(width) * height * 4);
    if (tiled) plane = untile(plane, width, height, 4);

    image.pixels.resize(std::size_t(image.width) * image.height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* in = &plane[(std::size_t(y) * width + x) * 4];
            // Pixels inside the true size are copied, and padding pixels must be all zero bytes.
            if (x < image.width && y < image.height)
                std::memcpy(&image.pixels[(std::size_t(y) * image.width + x) * 4], in, 4);
            else if (le32(in) != 0)
                return "padding pixel is not transparent black";
        }
    }
    return "";
}

std::string readRaw(const std::vector<uint8_t>& payload, QimImage& image) {
    // Only formats 2 and 3 reach here: 2 stores B, G, R, A and 3 stores B, G, R.
    const uint32_t bytesPerPixel = image.format == 2 ? 4 : 3;
    const std::size_t count = std::size_t(image.width) * image.height;
    std::string error = readBody(payload, 0, count * bytesPerPixel, image);
    if (!error.empty()) return error;
    image.pixels.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        // Format 3 has no alpha byte, so the reader reports alpha as 255.
        std::memcpy(&image.pixels[i * 4], &image.body[i * bytesPerPixel], bytesPerPixel);
        if (bytesPerPixel == 3) image.pixels[i * 4 + 3] = 0xFF;
    }
    return "";
}

std::string readHead(const QimChunkView& head, QimImage& image) {
    if (head.tag != "HEAD") return "first chunk is " + head.tag;
    const std::vector<uint8_t>& p = head.payload;
    // HEAD holds a constant 1, the big-endian width and height, the format, the compress flag and
    // a constant 0.
    if (p.size() != 12) return "HEAD length " + std::to_string(p.size());
    if (p[0] != 1 || p[11] != 0) return "HEAD constant bytes wrong";
    image.width = be32(&p[1]);
    image.height = be32(&p[5]);
    image.format = p[9];
    if (p[10] > 1) return "compress flag " + std::to_string(p[10]);
    image.compressed = p[10] == 1;
    if (image.width == 0 || image.height == 0) return "empty image";
    // Computed in 64 bits, so a large width times height cannot wrap before the comparison.
    if (uint64_t(image.width) * image.height * 4 > kMaxBodyBytes) return "image too large for the tests";
    // After this check, formats 0 to 3 and 5 to 7 remain.
    if (image.format == 4 || image.format > 7) return "format " + std::to_string(image.format);
    return "";
}

std::string readExtd(const QimChunkView& extd, QimImage& image) {
    if (!isColourTable(image.format)) return "EXTD in a format without a colour table";
    if (extd.payload.size() != 8) return "EXTD length " + std::to_string(extd.payload.size());
    image.hasExtd = true;
    image.extdWidth = be32(&extd.payload[0]);
    image.extdHeight = be32(&extd.payload[4]);
    // EXTD states the plane width, which is the true width aligned to 16, together with the true
    // height, even for format 6, whose plane height is aligned to 4.
    if (image.extdWidth != alignUp(image.width, 16) || image.extdHeight != image.height)
        return "EXTD states " + std::to_string(image.extdWidth) + " x " + std::to_string(image.extdHeight);
    return "";
}

std::string readData(const QimChunkView& data, QimImage& image) {
    image.hasData = true;
    if (isColourTable(image.format)) return readColourTable(data.payload, image);
    // readHead has already refused 4 and values above 7, so the formats left are 1 and 7 for QOI
    // and 2 and 3 for raw.
    if (image.format == 1 || image.format == 7) return readQoi(data.payload, image);
    return readRaw(data.payload, image);
}

}  // namespace

// Data is stored in bands four rows high; each band holds tiles four elements wide, and each
// tile's 16 elements run row by row. width and height must be multiples of 4. With width 32, tiled
// element 17 is band 0, tile 1, row 0, column 1, and lands at row position 5.
std::vector<uint8_t> untile(const std::vector<uint8_t>& tiled, uint32_t width, uint32_t height, uint32_t elementSize) {
    std::vector<uint8_t> rows(tiled.size());
    std::size_t next = 0;
    for (uint32_t band = 0; band < height / 4; ++band)
        for (uint32_t tile = 0; tile < width / 4; ++tile)
            for (uint32_t r = 0; r < 4; ++r)
                for (uint32_t c = 0; c < 4; ++c, next += elementSize)
                    std::memcpy(&rows[((std::size_t(band) * 4 + r) * width + tile * 4 + c) * elementSize],
                                &tiled[next],
                                elementSize);
    return rows;
}

std::string parseQim(const std::vector<uint8_t>& file, QimImage& image) {
    // Reset first, so that no field from an earlier parse survives.
    image = QimImage();
    if (file.size() < sizeof kMagic || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return "magic missing";
    std::size_t offset = sizeof kMagic;
    // Headers are read until a chunk tagged ENDI. offset never passes file.size(), so the
    // remaining-size subtractions cannot wrap.
    while (image.chunks.empty() || image.chunks.back().tag != "ENDI") {
        if (file.size() - offset < kChunkHeaderSize) return "chunk header cut short at " + std::to_string(offset);
        QimChunkView chunk;
        chunk.offset = offset;
        chunk.tag.assign(reinterpret_cast<const char*>(&file[offset]), 4);
        chunk.mark = be32(&file[offset + 4]);
        const uint32_t length = be32(&file[offset + 8]);
        if (chunk.mark != kChunkMark) return "chunk " + chunk.tag + " without the chunk mark";
        offset += kChunkHeaderSize;
        // Compared as remaining bytes rather than as offset + length, which a large length could
        // wrap.
        if (file.size() - offset < length) return "chunk " + chunk.tag + " runs past the file";
        chunk.payload.assign(file.begin() + offset, file.begin() + offset + length);
        offset += length;
        image.chunks.push_back(std::move(chunk));
    }
    // Nothing may follow ENDI, and ENDI itself must have no payload.
    if (offset != file.size()) return "bytes after ENDI";
    if (!image.chunks.back().payload.empty()) return "ENDI with payload";

    // The first chunk must be HEAD. The chunks between it and ENDI are then read in order,
    // stopping at the first error.
    std::string error = readHead(image.chunks.front(), image);
    for (std::size_t i = 1; error.empty() && i + 1 < image.chunks.size(); ++i) {
        const QimChunkView& chunk = image.chunks[i];
        // EXTD is allowed once and only before DATA, and DATA once. Any other chunk, including a
        // second HEAD, is an error.
        if (chunk.tag == "EXTD" && !image.hasExtd && !image.hasData)
            error = readExtd(chunk, image);
        else if (chunk.tag == "DATA" && !image.hasData)
            error = readData(chunk, image);
        else
            error = "unexpected chunk " + chunk.tag;
    }
    // Palette formats need both EXTD and DATA or neither, so a file with only HEAD and ENDI passes
    // with hasData false.
    if (error.empty() && isColourTable(image.format) && image.hasExtd != image.hasData)
        error = "EXTD and DATA must come together";
    return error;
}

std::string readQimFile(const std::string& path, QimImage& image) {
    std::ifstream in(path, std::ios::binary);
    // A path that cannot be opened is reported here; otherwise the bytes go to parseQim as read.
    if (!in) return "cannot open " + path;
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseQim(file, image);
}
