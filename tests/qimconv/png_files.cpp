// Test images and their PNG files, through png_image_write_to_file and png_image_finish_read.
#include "png_files.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

// The size is multiplied out in std::size_t, so w * h * 4 is not cut to 32 bits. Each pixel then
// gets fill through set, which stores the word's bytes in B, G, R, A order.
TestImage::TestImage(uint32_t w, uint32_t h, uint32_t fill) : width(w), height(h), bgra(std::size_t(w) * h * 4) {
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            set(x, y, fill);
}

uint32_t TestImage::at(uint32_t x, uint32_t y) const {
    // Pixel (x, y) starts at byte (y * width + x) * 4. x must be below width and y below height,
    // because nothing here checks them.
    const uint8_t* p = &bgra[(std::size_t(y) * width + x) * 4];
    // The B, G, R, A bytes are read as a little-endian word, so the bytes 0x00, 0x00, 0xFF, 0xFF
    // give 0xFFFF0000.
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

void TestImage::set(uint32_t x, uint32_t y, uint32_t colour) {
    uint8_t* p = &bgra[(std::size_t(y) * width + x) * 4];
    // Byte c takes bits 8c to 8c + 7, so the low byte lands in blue and the top byte in alpha.
    for (int c = 0; c < 4; ++c)
        p[c] = uint8_t(colour >> (8 * c));
}

TestImage distinctColours(uint32_t width, uint32_t height, uint32_t count) {
    TestImage image(width, height);
    for (uint32_t i = 0; i < width * height; ++i) {
        // count must not be zero. For n = 300: green is 44, blue is 1 and red is 92, giving the
        // word 0xFF5C2C01; up to 65536, green and blue hold n's two bytes, so each n gets its own
        // colour.
        const uint32_t n = i % count;
        // Spread the colour number over blue and green so neighbours differ in more than one byte.
        image.set(i % width, i / width, 0xFF000000u | (n & 0xFF) << 8 | (n >> 8) | (n * 37 & 0xFF) << 16);
    }
    return image;
}

bool writePngFile(const std::string& path, const TestImage& image) {
    png_image png;
    // The simplified API expects a zeroed png_image with only version set before use.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    // PNG_FORMAT_BGRA gives libpng the in-memory byte order, and row stride 0 means rows packed at
    // width * 4 bytes, as TestImage stores them.
    png.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.bgra.data(), 0, nullptr) != 0;
}

std::optional<TestImage> readPngFile(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // The format is set only after the header is read, which asks libpng to convert whatever the
    // file holds to 8-bit B, G, R, A.
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    png.format = PNG_FORMAT_BGRA;
    TestImage image(png.width, png.height);
    if (!png_image_finish_read(&png, nullptr, image.bgra.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream's state also reflects a failed open or write, so either one gives false.
    return bool(out.flush());
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector, not an error. The extra parentheses stop the line from
    // parsing as a function declaration.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
