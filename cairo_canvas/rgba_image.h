// RgbaImage: a picture as 8-bit R, G, B, A bytes per pixel with straight (not premultiplied)
// alpha, rows top to bottom without padding.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
};
