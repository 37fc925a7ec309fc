// Converter runs and generated images for the decoder tests.
#include "qim_samples.h"

#include <cstring>
#include <unordered_set>

#include "qim_factor.h"

// Builds the test-name suffix; for example format 2 compressed and not tiled gives
// "Format2Compressed".
std::string settingsName(const QimSettings& settings) {
    return "Format" + std::to_string(settings.format) + (settings.compress ? "Compressed" : "") +
           (settings.tiled ? "Tiled" : "");
}

// 7 formats × 2 compress flags × 2 tiling flags give 28 settings; format 4 is not among them.
std::vector<QimSettings> everySetting() {
    std::vector<QimSettings> all;
    for (int format : {0, 1, 2, 3, 5, 6, 7})
        for (bool compress : {false, true})
            for (bool tiled : {false, true})
                all.push_back({format, compress, tiled});
    return all;
}

// Returns an empty string on success and otherwise the step that failed; the factor settings must
// be made before decoding, since both steps use the same factor.
std::string convertPng(const std::string& pngPath, const std::string& qimPath, const QimSettings& settings) {
    QimFactor factor;
    factor.format = uint8_t(settings.format);
    factor.compress = settings.compress;
    factor.tiled = settings.tiled;
    if (!factor.decodeFromFile(pngPath)) return "the converter cannot decode " + pngPath;
    if (!factor.encodeToFile(qimPath)) return "the converter cannot write " + qimPath;
    return "";
}

namespace {

// Each colour is copied as a 32-bit value in host byte order, so on a little-endian host the low
// byte lands in the first channel and the high byte in alpha.
RgbaImage pattern(uint32_t width, uint32_t height, uint32_t (*colourOf)(uint32_t x, uint32_t y)) {
    RgbaImage image{width, height, std::vector<uint8_t>(std::size_t(width) * height * 4)};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t colour = colourOf(x, y);
            std::memcpy(&image.rgba[(std::size_t(y) * width + x) * 4], &colour, 4);
        }
    return image;
}

}  // namespace

RgbaImage manyColours() {
    // 37 x 11 distinct colours, alpha varying too.
    return pattern(37, 11, [](uint32_t x, uint32_t y) {
        // x * 7 differs for every x below 37 and y * 23 for every y below 11, so all 407 pixels
        // differ; alpha stays between 137 and 255.
        return (x * 7) | (y * 23) << 8 | ((x * y) & 0xFF) << 16 | (255 - x * 3 - y) << 24;
    });
}

RgbaImage fewColours() {
    // 21 x 5 in stripes of five colours, two of them translucent and one transparent.
    static constexpr uint32_t kStripes[5] = {0xFF2040C0, 0x80FF0000, 0x00000000, 0xFF00FF00, 0x40123456};
    // Stripes three pixels wide that shift one stripe per row; for example x = 7, y = 2 gives (2 +
    // 2) % 5 = 4, so the colour is 0x40123456.
    return pattern(21, 5, [](uint32_t x, uint32_t y) { return kStripes[(x / 3 + y) % 5]; });
}

// Distinct RGBA values are counted by reading each pixel's four bytes as one 32-bit key.
std::size_t countColours(const RgbaImage& image) {
    std::unordered_set<uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        uint32_t colour;
        std::memcpy(&colour, &image.rgba[i], 4);
        colours.insert(colour);
    }
    return colours.size();
}
