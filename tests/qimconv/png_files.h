// Small images for the tests: built in memory, written and read back through libpng's
// simplified interface, which is also the reference decoder the converter is checked against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TestImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bgra;  // rows top to bottom, 4 bytes B, G, R, A per pixel

    TestImage() = default;
    TestImage(uint32_t w, uint32_t h, uint32_t fill = 0);
    // Colour word of a pixel, 0xAARRGGBB (B, G, R, A bytes read little-endian).
    uint32_t at(uint32_t x, uint32_t y) const;
    void set(uint32_t x, uint32_t y, uint32_t colour);
};

// width x height opaque pixels cycling through count distinct colours in raster order.
TestImage distinctColours(uint32_t width, uint32_t height, uint32_t count);

// Writes an 8-bit RGBA PNG; false on failure.
bool writePngFile(const std::string& path, const TestImage& image);

// Decodes any PNG to B, G, R, A; empty when libpng refuses the file.
std::optional<TestImage> readPngFile(const std::string& path);

// Writes bytes to a file (for damaged inputs and settings files); false on failure.
bool writeBytes(const std::string& path, const std::string& bytes);
std::vector<uint8_t> readBytes(const std::string& path);
