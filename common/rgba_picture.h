// RgbaPicture: a picture as 8-bit R, G, B, A bytes per pixel with straight (not premultiplied)
// alpha, rows top to bottom without padding.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};
