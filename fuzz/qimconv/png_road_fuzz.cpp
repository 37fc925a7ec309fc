// Fuzz target: the PNG road end to end. The first byte picks the settings (format, compression,
// tiles), the rest is a PNG file. What decodes is written as a .qim file, which resview's decoder
// must read back to the pixels the PNG gave, as the stored format keeps them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unordered_set>

#include "../scratch_folder.h"
#include "qim_decoder.h"
#include "qim_factor.h"

namespace {

// Larger images only slow the run down: every stage is linear in the pixels.
constexpr uint64_t kMaxPixels = 1 << 20;

bool isTable(uint8_t format) {
    return format == QimFormat::ColorTable || format == QimFormat::AlphaTable || format == QimFormat::TiledColorTable;
}

// The B, G, R, A pixel as the stored format keeps it: alpha only for the alpha table, opaque
// for raw B, G, R.
uint32_t keptColor(const uint8_t* bgra, uint8_t format) {
    const uint32_t color = uint32_t(bgra[3]) << 24 | uint32_t(bgra[2]) << 16 | uint32_t(bgra[1]) << 8 | bgra[0];
    if (format == QimFormat::AlphaTable) return color & 0xFF000000u;
    if (format == QimFormat::RawBgr) return color | 0xFF000000u;
    return color;
}

[[noreturn]] void fail(const char* what) {
    fprintf(stderr, "png_road_fuzz: %s\n", what);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string png = fuzz::scratchPath("image.png");
    const std::string qim = fuzz::scratchPath("image.qim");
    if (!fuzz::writeScratch(png, data + 1, size - 1)) {
        return 0;
    }
    QimFactor factor;
    factor.format = QimFormat::kRows[data[0] % std::size(QimFormat::kRows)].code;
    factor.compress = (data[0] & 0x08) != 0;
    factor.tiled = (data[0] & 0x10) != 0;
    if (!factor.decodeFromFile(png) || factor.pixelCount() > kMaxPixels) {
        return 0;
    }
    const uint64_t pixels = factor.pixelCount();  // the writer of a colour table changes it
    if (!factor.encodeToFile(qim)) {
        fail("a decoded image was not written");
    }
    const uint8_t format = factor.format;  // the stored format, now that the writer chose it

    const std::vector<uint8_t> bytes = fuzz::readScratch(qim);
    const QimDecodeResult back = decodeQim(bytes.data(), bytes.size());
    if (!back.ok()) {
        // A colour table holds at most 256 colours; beyond that the file has no pixel data.
        std::unordered_set<uint32_t> colors;
        for (uint64_t i = 0; i < pixels && colors.size() <= 256; ++i) {
            colors.insert(keptColor(factor.pixels() + i * 4, format));
        }
        if (isTable(format) && colors.size() > 256) {
            return 0;
        }
        fprintf(stderr, "png_road_fuzz: format %u: %s\n", format, back.error.c_str());
        fail("the written .qim file does not decode");
    }
    if (back.picture.width != factor.width() || back.picture.height != factor.height()) {
        fail("the .qim file has another size");
    }
    for (uint64_t i = 0; i < pixels; ++i) {
        const uint8_t* rgba = back.picture.rgba.data() + i * 4;
        const uint32_t decoded = uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
        if (decoded != keptColor(factor.pixels() + i * 4, format)) {
            fail("the .qim file decodes to other pixels");
        }
    }
    return 0;
}
