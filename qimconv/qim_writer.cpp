// The .qim writer: final format choice, magic, HEAD, EXTD, DATA and ENDI chunks.
#include "atomic_output.h"
#include "fastlz.h"
#include "qim_factor.h"

#include <qoi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// Rounds up to the next multiple of unit, e.g. alignUp(17, 16) = (17 + 15) / 16 * 16 = 32, while
// 32 stays 32.
uint32_t alignUp(uint32_t value, uint32_t unit) { return (value + unit - 1) / unit * unit; }

// Only the first four characters of the literal are kept, so its terminating zero is not written;
// every chunk gets the same mark.
ChunkInfo chunk(const char (&tag)[5], uint32_t length) {
    ChunkInfo info;
    std::memcpy(info.tag, tag, 4);
    info.mark = QimFormat::kChunkMark;
    info.length = length;
    return info;
}

// The buffer from qoi_encode is released with free rather than delete[].
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

}  // namespace

// Once a write comes up short, every later put is skipped, so encodeToFile needs to check the flag
// only once, at the end; a zero-size put never counts as a failure.
void QimFactor::Sink::put(const void* data, std::size_t size) {
    if (!failed && size != 0 && std::fwrite(data, 1, size, file) != size) failed = true;
}

// Most significant byte first, e.g. the mark 0x1EF goes out as 00 00 01 EF.
void QimFactor::Sink::putU32(uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    put(bytes, 4);
}

// The compressed form is the uncompressed size as a big-endian word followed by the FastLZ block,
// which is what length() counts as 4 + blockSize.
void QimFactor::Payload::write(Sink& out) const {
    if (compressed) {
        out.putU32(size);
        out.put(block.get(), blockSize);
    } else {
        out.put(data, size);
    }
}

// The payload only points at data, so the caller's buffer must outlive the write; the block
// allocation may throw bad_alloc, which encodeToFile catches.
QimFactor::Payload QimFactor::preparePayload(const uint8_t* data, std::size_t size) const {
    Payload payload;
    payload.data = data;
    payload.size = uint32_t(size);
    payload.compressed = compress;
    if (compress) {
        // FastLZ needs 5 % more room than its input, and at least 66 bytes.
        payload.block.reset(new uint8_t[std::max<std::size_t>(66, size * 105 / 100)]);
        // Empty input skips the compressor, leaving a 4-byte payload of just the size word 0.
        const int written = size == 0 ? 0 : fastlz_compress(data, int(size), payload.block.get());
        payload.blockSize = uint32_t(written);
    }
    return payload;
}

// With Automatic, 300 colours and tiled give TiledQoi, and 200 colours untiled give ColorTable;
// other explicit codes ignore tiled. The member itself is overwritten, so the HEAD byte shows the
// chosen code.
void QimFactor::chooseFormat() {
    using namespace QimFormat;
    if (format == Automatic)
        format = getColorMapSize() > 256 ? (tiled ? TiledQoi : Qoi) : (tiled ? TiledColorTable : ColorTable);
    else if (format == Qoi && tiled)
        format = TiledQoi;
}

bool QimFactor::encodeToFile(std::string path) {
    if (pixels_ == nullptr || !QimFormat::hasPixelData(format)) return false;
    AtomicOutput output(std::move(path));
    FILE* file = output.stream();
    if (file == nullptr) return false;
    Sink out{file};
    try {
        chooseFormat();
        writeMagic(out);
        writeHeadChunk(out);
        // On a false return the file has no ENDI and is never committed.
        if (!writeDataChunk(out)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    writeInfo(out, chunk("ENDI", 0));
    return !out.failed && output.commit();
}

void QimFactor::writeMagic(Sink& out) { out.put(QimFormat::kMagic, sizeof QimFormat::kMagic); }

void QimFactor::writeInfo(Sink& out, const ChunkInfo& info) {
    out.put(info.tag, 4);
    out.putU32(info.mark);
    out.putU32(info.length);
}

void QimFactor::writeHeadChunk(Sink& out) {
    // 12 bytes: version 1, width 4, height 4, and a 3-byte tail.
    writeInfo(out, chunk("HEAD", 12));
    const uint8_t version = 1;
    out.put(&version, 1);
    out.putU32(width_);
    out.putU32(height_);
    // The tail holds the format code, the compression flag (0 or 1) and a zero byte.
    const uint8_t tail[3] = {format, uint8_t(compress ? 1 : 0), 0};
    out.put(tail, sizeof tail);
}

void QimFactor::writeExtdChunk(Sink& out) {
    // Only the width is padded, e.g. 20 x 5 is stored as 32 x 5.
    writeInfo(out, chunk("EXTD", 8));
    out.putU32(alignUp(width_, 16));
    out.putU32(height_);
}

bool QimFactor::writeDataChunk(Sink& out) {
    switch (format) {
    case QimFormat::ColorTable:
    case QimFormat::AlphaTable:
    case QimFormat::TiledColorTable:
        return writeLutData(out);
    case QimFormat::Qoi:
    case QimFormat::TiledQoi:
        return writeQoiData(out);
    case QimFormat::RawBgra:
    case QimFormat::RawBgr:
        return writeRawData(out);
    default:
        return false;
    }
}

bool QimFactor::writeLutData(Sink& out) {
    LutChunk lut;
    // More than 256 colours: the file keeps only HEAD and ENDI.
    if (!makeLut(&lut)) return true;
    const Payload indices = preparePayload(lut.plane.data(), pixelCount_);
    writeExtdChunk(out);
    // The count word, four bytes per palette entry, then the index payload, e.g. 3 colours and 100
    // uncompressed indices give 4 + 12 + 100 = 116.
    writeInfo(out, chunk("DATA", 4 + 4 * lut.count + indices.length()));
    out.putU32(lut.count);
    uint8_t palette[256 * 4];
    for (uint32_t i = 0; i < lut.count; ++i) {
        const uint32_t color = lut.palette[i];
        uint8_t* bgra = palette + i * 4;
        // The colour word 0xAARRGGBB is stored low byte first as B, G, R, A, e.g. 0x80FF2010
        // becomes 10 20 FF 80.
        bgra[0] = uint8_t(color);
        bgra[1] = uint8_t(color >> 8);
        bgra[2] = uint8_t(color >> 16);
        bgra[3] = uint8_t(color >> 24);
    }
    out.put(palette, std::size_t(lut.count) * 4);
    indices.write(out);
    return true;
}

bool QimFactor::writeQoiData(Sink& out) {
    qoi_desc desc{width_, height_, bytesPerPixel_, QOI_SRGB};
    std::unique_ptr<uint8_t[]> tiledPixels;
    // The tiled form: padded to 16 by 4 and stored in 4 by 4 tiles.
    if (format == QimFormat::TiledQoi) {
        // For example, 30 x 5 is encoded as 32 x 8, with the padding transparent black.
        desc.width = alignUp(width_, 16);
        desc.height = alignUp(height_, 4);
        // Left uninitialised: padAndTile4 writes every byte. A failed allocation throws, and
        // encodeToFile turns it into a failed write.
        tiledPixels.reset(new uint8_t[std::size_t(desc.width) * desc.height * 4]);
        padAndTile4(pixels_.get(), width_, height_, tiledPixels.get(), desc.width, desc.height);
    }
    int qoiSize = 0;
    std::unique_ptr<uint8_t, FreeDeleter> qoi(
        static_cast<uint8_t*>(qoi_encode(tiledPixels ? tiledPixels.get() : pixels_.get(), &desc, &qoiSize)));
    // The tiled copy is freed before compression, so it is never held at the same time as the
    // FastLZ block.
    tiledPixels.reset();
    // The encoder refuses images beyond its pixel limit; an empty stream would be a broken file.
    if (!qoi) return false;
    const Payload stream = preparePayload(qoi.get(), std::size_t(qoiSize));
    writeInfo(out, chunk("DATA", stream.length()));
    stream.write(out);
    return true;
}

bool QimFactor::writeRawData(Sink& out) {
    std::vector<uint8_t> bgr;
    const uint8_t* data = pixels_.get();
    std::size_t size = std::size_t(pixelCount_) * 4;
    // Three bytes per pixel, B, G, R: the alpha byte is dropped.
    if (format == QimFormat::RawBgr) {
        bgr.resize(std::size_t(pixelCount_) * 3);
        // Each pixel's first three bytes (B, G, R) are copied, and its alpha byte is skipped.
        for (std::size_t i = 0; i < pixelCount_; ++i)
            std::memcpy(&bgr[i * 3], &pixels_[i * 4], 3);
        data = bgr.data();
        size = bgr.size();
    }
    const Payload payload = preparePayload(data, size);
    writeInfo(out, chunk("DATA", payload.length()));
    payload.write(out);
    return true;
}
