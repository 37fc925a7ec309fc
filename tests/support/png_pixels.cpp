// Reading and writing PNG files as R, G, B, A with png_image_finish_read and png_image_write_to_file.
#include "support/png_pixels.h"

#include <png.h>

#include <cstring>

// Zeroing the struct and setting its version are what libpng's simplified interface requires;
// begin_read parses only the header, which fills width and height and leaves the file open for
// finish_read.
std::optional<RgbaImage> readPngRgba(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    // Setting the format between the two reads makes libpng convert any colour type to 8-bit RGBA.
    // PNG_IMAGE_SIZE must come after it, so the buffer is width × height × 4 bytes.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image{png.width, png.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
    // A row stride of 0 means rows are packed at width × 4 bytes; on failure the png struct is
    // freed before the empty result.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

bool writePngRgba(const std::string& path, const RgbaImage& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    // Stride 0 again, so image.rgba must hold width × height × 4 packed bytes; libpng returns
    // nonzero on success.
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}
