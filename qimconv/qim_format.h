// The .qim file's constants: its magic, the mark every chunk carries, the pixel-format codes (the
// byte at HEAD offset 9) and the table of those that have pixel data, with the short description
// the usage text lists for each.
#pragma once

#include <cstdint>

namespace QimFormat {

// 0xBB, then "QIMzarn": the first eight bytes of every file.
inline constexpr uint8_t kMagic[8] = {0xBB, 'Q', 'I', 'M', 'z', 'a', 'r', 'n'};
// Follows each chunk's tag.
inline constexpr uint32_t kChunkMark = 0x1EF;

// Plain enumerators: the converter's format setting holds whatever byte the command line or
// png-config.json gave it, refused codes included, so it stays a uint8_t compared with these.
enum Code : uint8_t {
    Automatic = 0,        // as a setting: ColorTable when the image has at most 256 colours, else Qoi
    ColorTable = 0,       // as stored: palette plus one index byte per position
    Qoi = 1,              // QOI stream of the 32-bit pixels
    RawBgra = 2,          // raw B, G, R, A pixels
    RawBgr = 3,           // raw B, G, R pixels
    AlphaTable = 5,       // colour table of alpha levels only
    TiledColorTable = 6,  // index plane padded to 16 x 4 and stored in 4 x 4 tiles
    TiledQoi = 7,         // pixels padded to 16 x 4 and stored in 4 x 4 tiles
};

struct Row {
    uint8_t code;
    const char* description;
};

// Every code with pixel data, in code order; 4 and codes above 7 have none and are refused.
inline constexpr Row kRows[] = {
    {Automatic, "automatic"},
    {Qoi, "QOI"},
    {RawBgra, "raw B,G,R,A"},
    {RawBgr, "raw B,G,R"},
    {AlphaTable, "alpha table"},
    {TiledColorTable, "tiled table"},
    {TiledQoi, "tiled QOI"},
};

inline bool hasPixelData(uint8_t code) {
    for (const Row& row : kRows)
        if (row.code == code) return true;
    return false;
}

}  // namespace QimFormat
