// .qim files for the decoder tests, written by the converter itself from PNG files, and the
// settings that choose their format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/png_pixels.h"

struct QimSettings {
    int format = 0;
    bool compress = false;
    bool tiled = false;
};

// "Format6CompressedTiled": a row name.
std::string settingsName(const QimSettings& settings);

// Every format the converter writes, with each compress and tiled flag.
std::vector<QimSettings> everySetting();

// Converts pngPath into qimPath with a fresh converter; empty on success, else the failed step.
std::string convertPng(const std::string& pngPath, const std::string& qimPath, const QimSettings& settings);

// Images whose sizes are no multiple of 16 or 4, so padding must be cropped: one with more
// colours than a colour table holds, one with a few translucent colours.
RgbaImage manyColours();
RgbaImage fewColours();

// Number of distinct R, G, B, A colours.
std::size_t countColours(const RgbaImage& image);
