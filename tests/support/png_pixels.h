// PNG files as straight R, G, B, A, 8 bits per channel, through libpng's simplified interface: the
// reference decoded pictures are compared with, and the reader of the PNGs the programs write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RgbaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel
};

// Decodes any PNG libpng reads; empty when libpng refuses the file.
std::optional<RgbaImage> readPngRgba(const std::string& path);

// Writes an 8-bit RGBA PNG; false on failure.
bool writePngRgba(const std::string& path, const RgbaImage& image);
