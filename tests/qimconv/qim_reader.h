// Test-side reader of .qim files: checks the container strictly and turns the DATA chunk of
// every format back into the image's pixels, independently of the converter's own code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct QimChunkView {
    std::string tag;
    uint32_t mark = 0;
    std::size_t offset = 0;  // file offset of the chunk header
    std::vector<uint8_t> payload;
};

struct QimImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t format = 0;
    bool compressed = false;
    std::vector<QimChunkView> chunks;  // in file order

    bool hasExtd = false;
    uint32_t extdWidth = 0;
    uint32_t extdHeight = 0;

    bool hasData = false;
    uint32_t storedSize = 0;    // compressed payloads: the 32-bit size before the FastLZ block
    uint8_t blockLevel = 0;     // compressed payloads: level from the block's first byte (1 or 2)
    std::vector<uint8_t> body;  // the pixel or index part after decompression

    std::vector<uint32_t> palette;  // colour-table formats: entry i as 0xAARRGGBB
    std::vector<uint8_t> plane;     // colour-table formats: index plane as stored (row-major or tiled)
    uint32_t qoiWidth = 0;          // QOI formats: sizes from the QOI header
    uint32_t qoiHeight = 0;

    // Decoded pixels, width x height, 4 bytes B, G, R, A each (format 3: alpha 255,
    // as it is not stored; format 5: B, G, R are 0). Empty when the file has no DATA.
    std::vector<uint8_t> pixels;
};

// Parses a whole file. Returns an empty string on success, else what is wrong with it.
std::string parseQim(const std::vector<uint8_t>& file, QimImage& image);

// Reads and parses the file at path.
std::string readQimFile(const std::string& path, QimImage& image);

// Rearranges a plane stored in 4 by 4 tiles back into rows; width and height are
// multiples of 4, elementSize is the byte size of one element.
std::vector<uint8_t> untile(const std::vector<uint8_t>& tiled, uint32_t width, uint32_t height, uint32_t elementSize);

inline uint32_t alignUp(uint32_t value, uint32_t unit) { return (value + unit - 1) / unit * unit; }
