// Fuzz target: png-config.json read and applied to a small image, which is then written with
// the settings it picked; an image the settings give a format with pixel data must be written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <png.h>

#include "../scratch_folder.h"
#include "qim_factor.h"

namespace {

// icon.png, one of the names the example settings use: 5 x 3 pixels of 4 colours.
std::string writeImage() {
    const std::string path = fuzz::scratchPath("icon.png");
    uint8_t pixels[5 * 3 * 4];
    for (size_t i = 0; i < sizeof pixels; ++i) {
        pixels[i] = uint8_t((i / 4 % 4) * 60 + i % 4);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 5;
    image.height = 3;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
        abort();
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string image = writeImage();
    const std::string config = fuzz::scratchPath("png-config.json");
    if (!fuzz::writeScratch(config, data, size)) {
        return 0;
    }
    QimFactor factor;
    factor.loadConfig(config.c_str());
    if (!factor.decodeFromFile(image)) {
        abort();
    }
    if (QimFormat::hasPixelData(factor.format) && !factor.encodeToFile(fuzz::scratchPath("icon.qim"))) {
        abort();
    }
    return 0;
}
