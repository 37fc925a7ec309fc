// QimFactor: decodes one PNG into a B, G, R, A buffer and writes it as a .qim file
// (magic, HEAD, EXTD, DATA, ENDI chunks; colour tables, QOI or raw pixels, FastLZ, 4 by 4 tiles).
#pragma once

#include "qim_format.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Header of one chunk; tag written as stored, mark and length big-endian.
struct ChunkInfo {
    char tag[4];
    uint32_t mark;
    uint32_t length;
};

// Colour table built for one write of a colour-table format.
struct LutChunk {
    uint32_t count = 0;             // palette entries in use, 1 to 256
    std::vector<uint32_t> palette;  // entry i is the colour word (0xAARRGGBB) of index i
    std::vector<uint8_t> plane;     // one index byte per plane position, row-major or tiled
};

// Colour word to palette index for up to 256 colours, in a fixed open-addressing table
// (the colour table is built once per pixel, so the lookup must be cheap).
class ColorIndexMap {
public:
    ColorIndexMap();
    int find(uint32_t color) const;  // -1 when absent
    void insert(uint32_t color, int index);
    std::size_t size() const { return size_; }
    void fillPalette(uint32_t* palette) const;  // palette[index] = colour for every entry

private:
    static constexpr unsigned kBits = 9;
    static constexpr uint32_t kSlots = 1u << kBits;
    uint32_t colors_[kSlots];
    int16_t index_[kSlots];  // -1 marks an empty slot
    std::size_t size_ = 0;
};

// Rearranges a row-major plane of width x height elements into 4 by 4 tiles.
// type selects the element size: 0 and 5 one byte, 2 three, 3 and 4 two, any other four.
void linear2Tiled(const uint8_t* src, uint8_t* dst, uint8_t type, uint32_t width, uint32_t height);

// Pads a 4-byte-per-pixel image with transparent black to alignedWidth x alignedHeight
// (multiples of 4) and writes it in 4 by 4 tiles, as linear2Tiled on the padded image would.
void padAndTile4(
    const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, uint32_t alignedWidth, uint32_t alignedHeight);

class QimFactor {
public:
    QimFactor();

    void reset();
    void loadConfig(const char* path);
    bool decodeFromFile(std::string path);
    bool encodeToFile(std::string path);

    std::size_t getColorMapSize();
    int makeLut(LutChunk* lut);
    // Index of color in map, adding it when new; -1 when it is new and the map is full.
    static int pushColor(ColorIndexMap* map, uint32_t color);
    void tiledPixel(const uint8_t* src, uint8_t* dst, uint8_t type, uint32_t width, uint32_t height);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    uint64_t pixelCount() const { return pixelCount_; }
    const uint8_t* pixels() const { return pixels_.get(); }

    // Settings, written directly by the driver; png-config.json may replace them per file.
    uint8_t format = QimFormat::Automatic;
    bool compress = false;
    bool tiled = false;

private:
    // Output file with a sticky error flag: a short write is remembered, not ignored.
    struct Sink {
        FILE* file;
        bool failed = false;
        void put(const void* data, std::size_t size);
        void putU32(uint32_t value);  // big-endian
    };
    // The pixel or index part of a DATA payload: the bytes as they are, or their size
    // followed by their FastLZ block when compressing.
    struct Payload {
        const uint8_t* data = nullptr;
        uint32_t size = 0;
        std::unique_ptr<uint8_t[]> block;  // left uninitialised: the compressor fills what it uses
        uint32_t blockSize = 0;
        bool compressed = false;
        uint32_t length() const { return compressed ? 4 + blockSize : size; }
        void write(Sink& out) const;
    };

    void chooseFormat();
    void applyConfig(const std::string& fileName);
    Payload preparePayload(const uint8_t* data, std::size_t size) const;
    void writeMagic(Sink& out);
    void writeHeadChunk(Sink& out);
    void writeExtdChunk(Sink& out);
    void writeInfo(Sink& out, const ChunkInfo& info);
    bool writeDataChunk(Sink& out);
    bool writeLutData(Sink& out);
    bool writeQoiData(Sink& out);
    bool writeRawData(Sink& out);

    uint32_t width_ = 0;
    uint32_t height_ = 0;
    uint64_t pixelCount_ = 0;
    uint8_t bytesPerPixel_ = 4;
    uint64_t colorCount_ = 0;
    std::unique_ptr<uint8_t[]> pixels_;  // width x height x 4 bytes, B, G, R, A

    bool configLoaded_ = false;
    std::unordered_map<std::string, uint8_t> compressTable_;
    std::unordered_map<std::string, uint8_t> formatTable_;
    std::unordered_map<std::string, uint8_t> tiledTable_;
};
