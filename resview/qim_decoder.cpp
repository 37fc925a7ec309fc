// The .qim reader: magic, HEAD, EXTD, DATA and ENDI read in one pass, every count, length and
// size checked against what remains of the input before it is used or allocated.
#include "qim_decoder.h"

#include "fastlz.h"
#include "qim_format.h"

#include <qoi.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// The file: the magic, then chunks of a 4-character tag, the mark and a payload length, all
// numbers big-endian.
using QimFormat::kChunkMark;
using QimFormat::kMagic;
constexpr std::size_t kChunkHeaderSize = 12;  // tag, mark, length
constexpr uint32_t kHeadLength = 12;          // version, width, height, format, compress flag, reserved
constexpr uint8_t kVersion = 1;
constexpr uint32_t kExtdLength = 8;        // index plane width, height
constexpr uint32_t kPaletteEntrySize = 4;  // B, G, R, A
constexpr uint32_t kMaxPaletteEntries = 256;
constexpr uint32_t kPlaneWidthUnit = 16;  // index planes and tiled images: width a multiple of 16
constexpr uint32_t kTiledHeightUnit = 4;  // tiled planes: height a multiple of 4
constexpr uint32_t kTile = 4;             // tiles of 4 x 4 elements, band by band, each row by row

// A FastLZ block gives at most 255 bytes per block byte (a level 2 match whose length is a
// chain of 255s), which bounds what a compressed payload can claim.
constexpr uint64_t kFastLzMaxExpansion = 255;

// QOI stream: 14-byte header ("qoif", width, height, channels, colour space), operations, an
// 8-byte end marker. An operation is 1 byte, 2 for LUMA, 4 for RGB, 5 for RGBA; a RUN byte
// repeats the previous pixel up to 62 times, the most pixels one byte can give.
constexpr std::size_t kQoiHeaderSize = 14;
constexpr uint8_t kQoiMagic[4] = {'q', 'o', 'i', 'f'};
constexpr uint8_t kQoiChannels = 4;
constexpr uint8_t kQoiEndMarker[8] = {0, 0, 0, 0, 0, 0, 0, 1};
constexpr uint8_t kQoiOpRgb = 0xFE;
constexpr uint8_t kQoiOpRgba = 0xFF;
constexpr uint8_t kQoiTagMask = 0xC0;
constexpr uint8_t kQoiTagLuma = 0x80;
constexpr uint8_t kQoiTagRun = 0xC0;
constexpr uint8_t kQoiRunMask = 0x3F;
constexpr uint64_t kQoiMaxRun = 62;

// No format stores more pixels per byte than compressed QOI runs: a first bound on the head.
constexpr uint64_t kMaxPixelsPerByte = kQoiMaxRun * kFastLzMaxExpansion;

uint32_t readU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

uint64_t alignUp(uint64_t value, uint64_t unit) { return (value + unit - 1) / unit * unit; }

// Offset of element (x, y) of a plane planeWidth wide stored in 4 x 4 tiles.
std::size_t tiledOffset(std::size_t x, std::size_t y, std::size_t planeWidth) {
    const std::size_t tile = (y / kTile) * (planeWidth / kTile) + x / kTile;
    return tile * kTile * kTile + (y % kTile) * kTile + x % kTile;
}

std::string printableTag(const uint8_t* tag) {
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += tag[i] >= 0x20 && tag[i] < 0x7F ? char(tag[i]) : '?';
    return "'" + text + "'";
}

// The part of the input not read yet; a read that does not fit takes nothing.
struct Bytes {
    const uint8_t* at = nullptr;
    std::size_t left = 0;

    bool take(std::size_t n, const uint8_t** taken) {
        if (n > left) return false;
        *taken = at;
        at += n;
        left -= n;
        return true;
    }
};

class QimDecoder {
public:
    QimDecoder(const uint8_t* data, std::size_t size) : in_{data, size} {}
    QimDecodeResult decode();

private:
    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }
    bool readMagic();
    bool readChunk(const uint8_t** tag, Bytes* payload);
    bool expectChunk(const char* tag, Bytes* payload);
    bool readHead(Bytes head);
    bool readExtd(Bytes extd);
    bool readColorTable(Bytes data);
    bool readQoi(Bytes data);
    bool readRaw(Bytes data);
    bool readPayload(Bytes data, uint64_t expectedSize, Bytes* payload);
    bool checkQoiStream(Bytes stream, uint32_t width, uint32_t height);
    // Called once the data is known to hold every pixel, so the head alone never sizes it.
    void allocatePicture() { picture_.rgba.resize(std::size_t(picture_.width) * picture_.height * 4); }
    // Pixel (x, y) of the picture from stored B, G, R, A bytes.
    void put(uint32_t x, uint32_t y, const uint8_t* bgr, uint8_t alpha);

    bool isColorTable() const {
        return format_ == QimFormat::ColorTable || format_ == QimFormat::AlphaTable ||
               format_ == QimFormat::TiledColorTable;
    }
    bool isTiled() const { return format_ == QimFormat::TiledColorTable || format_ == QimFormat::TiledQoi; }

    Bytes in_;
    uint8_t format_ = 0;
    bool compressed_ = false;
    std::vector<uint8_t> unpacked_;  // the decompressed payload, when compressed
    RgbaPicture picture_;
    std::string error_;
};

QimDecodeResult QimDecoder::decode() {
    Bytes head, extd, data, end;
    bool decoded = readMagic() && expectChunk("HEAD", &head) && readHead(head);
    if (decoded && isColorTable()) {
        const uint8_t* tag = nullptr;
        decoded = readChunk(&tag, &extd);
        // The converter stores no colour table for an image of more than 256 colours.
        if (decoded && std::memcmp(tag, "ENDI", 4) == 0)
            decoded = fail("no pixel data: the image has too many colours for a colour table");
        else if (decoded && std::memcmp(tag, "EXTD", 4) != 0)
            decoded = fail("expected an EXTD chunk, found " + printableTag(tag));
        decoded = decoded && readExtd(extd);
    }
    decoded = decoded && expectChunk("DATA", &data);
    if (decoded) {
        if (isColorTable())
            decoded = readColorTable(data);
        else if (format_ == QimFormat::Qoi || format_ == QimFormat::TiledQoi)
            decoded = readQoi(data);
        else
            decoded = readRaw(data);
    }
    decoded = decoded && expectChunk("ENDI", &end);
    if (decoded && end.left != 0) decoded = fail("the ENDI chunk is not empty");
    if (decoded && in_.left != 0) decoded = fail(std::to_string(in_.left) + " bytes follow the ENDI chunk");

    QimDecodeResult result;
    if (decoded)
        result.picture = std::move(picture_);
    else
        result.error = error_;
    return result;
}

bool QimDecoder::readMagic() {
    const uint8_t* magic = nullptr;
    if (!in_.take(sizeof kMagic, &magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return fail("not a .qim file (bad magic)");
    return true;
}

bool QimDecoder::readChunk(const uint8_t** tag, Bytes* payload) {
    const uint8_t* header = nullptr;
    if (!in_.take(kChunkHeaderSize, &header))
        return fail("truncated: a chunk header needs 12 bytes, " + std::to_string(in_.left) + " remain");
    *tag = header;
    if (readU32(header + 4) != kChunkMark) return fail("chunk " + printableTag(header) + " has a bad chunk mark");
    const uint32_t length = readU32(header + 8);
    if (!in_.take(length, &payload->at))
        return fail("truncated: chunk " + printableTag(header) + " claims " + std::to_string(length) + " bytes, " +
                    std::to_string(in_.left) + " remain");
    payload->left = length;
    return true;
}

bool QimDecoder::expectChunk(const char* tag, Bytes* payload) {
    const uint8_t* found = nullptr;
    if (!readChunk(&found, payload)) return false;
    if (std::memcmp(found, tag, 4) != 0)
        return fail(std::string("expected a ") + tag + " chunk, found " + printableTag(found));
    return true;
}

bool QimDecoder::readHead(Bytes head) {
    if (head.left != kHeadLength) return fail("the HEAD chunk holds " + std::to_string(head.left) + " bytes, not 12");
    const uint8_t* p = head.at;
    const uint8_t version = p[0];
    picture_.width = readU32(p + 1);
    picture_.height = readU32(p + 5);
    format_ = p[9];
    const uint8_t compressFlag = p[10];
    // p[11] is reserved: the converter writes 0, and nothing depends on it.
    if (version != kVersion) return fail("unknown .qim version " + std::to_string(version));
    if (!QimFormat::hasPixelData(format_)) return fail("format code " + std::to_string(format_) + " has no pixel data");
    if (compressFlag > 1) return fail("unknown compress flag " + std::to_string(compressFlag));
    compressed_ = compressFlag == 1;
    const uint64_t pixels = uint64_t(picture_.width) * picture_.height;
    const std::string size = std::to_string(picture_.width) + " x " + std::to_string(picture_.height);
    if (pixels == 0) return fail("empty image (" + size + ")");
    // Bounds every size computed below, before anything is allocated.
    if (pixels > in_.left * kMaxPixelsPerByte)
        return fail("the head claims " + size + " pixels, more than the " + std::to_string(in_.left) +
                    " remaining bytes can hold");
    return true;
}

bool QimDecoder::readExtd(Bytes extd) {
    if (extd.left != kExtdLength) return fail("the EXTD chunk holds " + std::to_string(extd.left) + " bytes, not 8");
    const uint32_t planeWidth = readU32(extd.at);
    const uint32_t height = readU32(extd.at + 4);
    if (planeWidth != alignUp(picture_.width, kPlaneWidthUnit) || height != picture_.height)
        return fail("the EXTD chunk gives " + std::to_string(planeWidth) + " x " + std::to_string(height) +
                    ", which does not match the head");
    return true;
}

// Entry count, palette entries B, G, R, A, then one index byte per plane position: rows of the
// aligned width, or for format 6 the plane padded to a multiple of 4 rows and stored in tiles.
bool QimDecoder::readColorTable(Bytes data) {
    const uint8_t* countBytes = nullptr;
    if (!data.take(4, &countBytes)) return fail("truncated colour table: no entry count");
    const uint32_t count = readU32(countBytes);
    if (count == 0 || count > kMaxPaletteEntries)
        return fail("colour table of " + std::to_string(count) + " entries (1 to 256 allowed)");
    const uint8_t* palette = nullptr;
    if (!data.take(std::size_t(count) * kPaletteEntrySize, &palette))
        return fail("truncated colour table: " + std::to_string(count) + " entries claimed");

    const uint64_t planeWidth = alignUp(picture_.width, kPlaneWidthUnit);
    const uint64_t planeHeight = isTiled() ? alignUp(picture_.height, kTiledHeightUnit) : picture_.height;
    Bytes plane;
    if (!readPayload(data, planeWidth * planeHeight, &plane)) return false;
    allocatePicture();
    for (uint32_t y = 0; y < picture_.height; ++y) {
        for (uint32_t x = 0; x < picture_.width; ++x) {
            const uint8_t index = plane.at[isTiled() ? tiledOffset(x, y, planeWidth) : std::size_t(y) * planeWidth + x];
            if (index >= count)
                return fail("index " + std::to_string(index) + " beyond the colour table of " + std::to_string(count) +
                            " entries");
            const uint8_t* entry = palette + std::size_t(index) * kPaletteEntrySize;
            put(x, y, entry, entry[3]);
        }
    }
    return true;
}

// A standard QOI stream whose r, g, b, a channels carry B, G, R, A; format 7 holds the image
// padded to 16 x 4 and stored in 4 x 4 tiles.
bool QimDecoder::readQoi(Bytes data) {
    Bytes stream;
    if (!readPayload(data, 0, &stream)) return false;
    const uint64_t planeWidth = isTiled() ? alignUp(picture_.width, kPlaneWidthUnit) : picture_.width;
    const uint64_t planeHeight = isTiled() ? alignUp(picture_.height, kTiledHeightUnit) : picture_.height;
    if (planeWidth > UINT32_MAX || planeHeight > UINT32_MAX || stream.left > INT_MAX)
        return fail("the QOI stream is too large");
    if (!checkQoiStream(stream, uint32_t(planeWidth), uint32_t(planeHeight))) return false;
    qoi_desc desc;
    const std::unique_ptr<uint8_t, decltype(&std::free)> pixels(
        static_cast<uint8_t*>(qoi_decode(stream.at, int(stream.left), &desc, kQoiChannels)), &std::free);
    if (!pixels) return fail("the QOI decoder refused the stream");
    allocatePicture();
    for (uint32_t y = 0; y < picture_.height; ++y) {
        for (uint32_t x = 0; x < picture_.width; ++x) {
            const std::size_t at = isTiled() ? tiledOffset(x, y, planeWidth) : std::size_t(y) * planeWidth + x;
            const uint8_t* bgra = pixels.get() + at * 4;
            put(x, y, bgra, bgra[3]);
        }
    }
    return true;
}

// The reference decoder fills whatever a short stream leaves out with its last pixel, so the
// stream is walked first: the operations must give exactly width x height pixels and end
// where the end marker begins.
bool QimDecoder::checkQoiStream(Bytes stream, uint32_t width, uint32_t height) {
    if (stream.left < kQoiHeaderSize + sizeof kQoiEndMarker)
        return fail("a QOI stream of " + std::to_string(stream.left) + " bytes is shorter than its header");
    const uint8_t* header = stream.at;
    if (std::memcmp(header, kQoiMagic, sizeof kQoiMagic) != 0) return fail("the QOI stream has a bad magic");
    if (readU32(header + 4) != width || readU32(header + 8) != height || header[12] != kQoiChannels)
        return fail("the QOI stream is " + std::to_string(readU32(header + 4)) + " x " +
                    std::to_string(readU32(header + 8)) + " with " + std::to_string(header[12]) +
                    " channels, expected " + std::to_string(width) + " x " + std::to_string(height) + " with 4");
    const uint8_t* end = stream.at + stream.left - sizeof kQoiEndMarker;
    if (std::memcmp(end, kQoiEndMarker, sizeof kQoiEndMarker) != 0) return fail("the QOI stream has no end marker");

    const uint64_t expected = uint64_t(width) * height;
    uint64_t produced = 0;
    const uint8_t* op = header + kQoiHeaderSize;
    while (op < end && produced < expected) {
        const uint8_t tag = *op & kQoiTagMask;
        if (*op == kQoiOpRgba) {
            op += 5;
        } else if (*op == kQoiOpRgb) {
            op += 4;
        } else if (tag == kQoiTagLuma) {
            op += 2;
        } else {
            produced += tag == kQoiTagRun ? (*op & kQoiRunMask) : 0;
            op += 1;
        }
        produced += 1;
    }
    if (produced != expected || op != end)
        return fail("the QOI stream does not decode to " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels");
    return true;
}

// B, G, R, A (format 2) or B, G, R (format 3, opaque) pixels in rows.
bool QimDecoder::readRaw(Bytes data) {
    const std::size_t pixelSize = format_ == QimFormat::RawBgr ? 3 : 4;
    Bytes pixels;
    if (!readPayload(data, uint64_t(picture_.width) * picture_.height * pixelSize, &pixels)) return false;
    allocatePicture();
    for (uint32_t y = 0; y < picture_.height; ++y) {
        for (uint32_t x = 0; x < picture_.width; ++x) {
            const uint8_t* bgr = pixels.at + (std::size_t(y) * picture_.width + x) * pixelSize;
            put(x, y, bgr, pixelSize == 4 ? bgr[3] : 0xFF);
        }
    }
    return true;
}

// The pixel or index part of DATA, which must fill the rest of the chunk: the bytes as they
// are, or their byte count (4) and one FastLZ block. expectedSize 0 takes any size.
bool QimDecoder::readPayload(Bytes data, uint64_t expectedSize, Bytes* payload) {
    const std::string expected = std::to_string(expectedSize);
    if (!compressed_) {
        if (expectedSize != 0 && data.left != expectedSize)
            return fail("the pixel data holds " + std::to_string(data.left) + " bytes, the head needs " + expected);
        *payload = data;
        return true;
    }
    const uint8_t* sizeBytes = nullptr;
    if (!data.take(4, &sizeBytes)) return fail("truncated: the compressed data has no byte count");
    const uint32_t size = readU32(sizeBytes);
    if (expectedSize != 0 && size != expectedSize)
        return fail("the compressed data claims " + std::to_string(size) + " bytes, the head needs " + expected);
    if (size == 0 || data.left == 0 || size > data.left * kFastLzMaxExpansion || size > INT_MAX || data.left > INT_MAX)
        return fail("a FastLZ block of " + std::to_string(data.left) + " bytes cannot hold " + std::to_string(size) +
                    " bytes");
    unpacked_.resize(size);
    if (fastlz_decompress(data.at, int(data.left), unpacked_.data(), int(size)) != int(size))
        return fail("damaged FastLZ block");
    *payload = Bytes{unpacked_.data(), unpacked_.size()};
    return true;
}

void QimDecoder::put(uint32_t x, uint32_t y, const uint8_t* bgr, uint8_t alpha) {
    uint8_t* rgba = picture_.rgba.data() + (std::size_t(y) * picture_.width + x) * 4;
    rgba[0] = bgr[2];
    rgba[1] = bgr[1];
    rgba[2] = bgr[0];
    rgba[3] = alpha;
}

}  // namespace

QimDecodeResult decodeQim(const uint8_t* data, std::size_t size) {
    try {
        return QimDecoder(data, size).decode();
    } catch (const std::bad_alloc&) {
        QimDecodeResult result;
        result.error = "out of memory";
        return result;
    }
}

QimDecodeResult decodeQimFile(const std::string& path) {
    QimDecodeResult result;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        result.error = std::string("cannot open: ") + std::strerror(errno);
        return result;
    }
    std::vector<uint8_t> bytes;
    try {
        uint8_t block[65536];
        std::size_t got;
        while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
            bytes.insert(bytes.end(), block, block + got);
    } catch (const std::bad_alloc&) {
        result.error = "out of memory";
        return result;
    }
    if (std::ferror(file.get())) {
        result.error = std::string("cannot read: ") + std::strerror(errno);
        return result;
    }
    return decodeQim(bytes.data(), bytes.size());
}
