// The .qim reader of resview: one file, or its bytes in memory, decoded into the exact pixels
// it stores, as straight (not premultiplied) 8-bit R, G, B, A.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct QimPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes R, G, B, A per pixel
};

// Either a picture or the reason the file was refused; nothing is thrown.
struct QimDecodeResult {
    QimPicture picture;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Decodes every format the converter writes: colour tables (plain, alpha only, tiled), QOI
// streams (plain, tiled), raw B, G, R, A and B, G, R pixels, each optionally FastLZ-compressed.
QimDecodeResult decodeQim(const uint8_t* data, std::size_t size);
QimDecodeResult decodeQimFile(const std::string& path);
