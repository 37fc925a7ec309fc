// The .qim reader of resview: one file, or its bytes in memory, decoded into the exact pixels
// it stores, as straight (not premultiplied) 8-bit R, G, B, A.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "rgba_picture.h"

// Either a picture or the reason the file was refused; nothing is thrown.
struct QimDecodeResult {
    RgbaPicture picture;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Decodes every format the converter writes: colour tables (plain, alpha only, tiled), QOI
// streams (plain, tiled), raw B, G, R, A and B, G, R pixels, each optionally FastLZ-compressed.
QimDecodeResult decodeQim(const uint8_t* data, std::size_t size);
QimDecodeResult decodeQimFile(const std::string& path);
