// Colour counting and colour tables: palette in first-appearance order plus one index byte per position.
#include "qim_factor.h"

#include <cstring>

namespace {

inline uint32_t loadColor(const uint8_t* pixel) {
    // B, G, R, A bytes read as a little-endian word: 0xAARRGGBB.
    return uint32_t(pixel[0]) | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]) << 16 | uint32_t(pixel[3]) << 24;
}

// Keeps the top `bits` bits of the product, so the slot is below 2^bits: 0 to 1023 for 10 bits.
inline uint32_t hashColor(uint32_t color, unsigned bits) { return uint32_t(color * 0x9E3779B1u) >> (32 - bits); }

// Open-addressing set of colour words used only to count distinct colours; an ordered
// set would cost a tree lookup per pixel on large images. 0 marks an empty slot, so the
// colour 0 is counted on the side.
class ColorSet {
public:
    void insert(uint32_t color) {
        if (color == 0) {
            hasZero_ = true;
            return;
        }
        // Keeps the table at most half full, so a probe always meets an empty slot; with 1024
        // slots, the insert made while 512 colours are held grows it first.
        if ((size_ + 1) * 2 > slots_.size()) grow();
        insertNew(color);
    }
    std::size_t size() const { return size_ + (hasZero_ ? 1 : 0); }

private:
    // Linear probing wraps with the mask, which works because the slot count is a power of two.
    void insertNew(uint32_t color) {
        const uint32_t mask = uint32_t(slots_.size() - 1);
        for (uint32_t i = hashColor(color, bits_);; i = (i + 1) & mask) {
            if (slots_[i] == color) return;
            if (slots_[i] == 0) {
                slots_[i] = color;
                ++size_;
                return;
            }
        }
    }
    // The swap leaves the old slots in `old`; size_ is reset because insertNew counts each colour
    // again, and bits_ is raised first so they hash into the doubled table.
    void grow() {
        std::vector<uint32_t> old(std::size_t(1) << (bits_ + 1), 0);
        old.swap(slots_);
        ++bits_;
        size_ = 0;
        for (uint32_t color : old)
            if (color != 0) insertNew(color);
    }

    unsigned bits_ = 10;
    std::vector<uint32_t> slots_ = std::vector<uint32_t>(std::size_t(1) << 10, 0);
    std::size_t size_ = 0;
    bool hasZero_ = false;
};

// Rounds up to a multiple of `unit`: alignUp(5, 16) = 16, alignUp(32, 16) = 32.
uint32_t alignUp(uint32_t value, uint32_t unit) { return (value + unit - 1) / unit * unit; }

}  // namespace

// Bytes of 0xFF make every int16_t index -1, the empty-slot mark that find and insert test.
ColorIndexMap::ColorIndexMap() { std::memset(index_, 0xFF, sizeof index_); }

// Returns -1 at the first empty slot on the probe path.
int ColorIndexMap::find(uint32_t color) const {
    for (uint32_t i = hashColor(color, kBits);; i = (i + 1) & (kSlots - 1)) {
        if (index_[i] < 0) return -1;
        if (colors_[i] == color) return index_[i];
    }
}

// Does not look for the colour first; pushColor calls find before it.
void ColorIndexMap::insert(uint32_t color, int index) {
    uint32_t i = hashColor(color, kBits);
    while (index_[i] >= 0)
        i = (i + 1) & (kSlots - 1);
    colors_[i] = color;
    index_[i] = int16_t(index);
    ++size_;
}

// Each colour lands at its assigned index, so the palette is in first-appearance order.
void ColorIndexMap::fillPalette(uint32_t* palette) const {
    for (uint32_t i = 0; i < kSlots; ++i)
        if (index_[i] >= 0) palette[index_[i]] = colors_[i];
}

// The count is cached in colorCount_; a stored 0 means not yet counted.
std::size_t QimFactor::getColorMapSize() {
    if (pixels_ == nullptr) return 0;
    if (colorCount_ != 0) return colorCount_;
    ColorSet colors;
    uint32_t previous = 0;
    for (uint64_t i = 0; i < pixelCount_; ++i) {
        const uint32_t color = loadColor(pixels_.get() + i * 4);
        // Runs of one colour are common in images; skip the set for them.
        if (i != 0 && color == previous) continue;
        colors.insert(color);
        previous = color;
    }
    colorCount_ = colors.size();
    return colorCount_;
}

// Indices are given in order; once 256 colours (indices 0 to 255) are held, a new colour gets -1.
int QimFactor::pushColor(ColorIndexMap* map, uint32_t color) {
    const int found = map->find(color);
    if (found >= 0) return found;
    if (map->size() > 255) return -1;
    const int index = int(map->size());
    map->insert(color, index);
    return index;
}

int QimFactor::makeLut(LutChunk* lut) {
    // A 5 x 3 image gives a 16 x 3 plane (48 bytes), or 16 x 4 (64 bytes) when tiled.
    const uint32_t planeWidth = alignUp(width_, 16);
    const uint32_t planeHeight = format == QimFormat::TiledColorTable ? alignUp(height_, 4) : height_;
    const std::size_t planeSize = std::size_t(planeWidth) * planeHeight;
    // An allocation failure throws; encodeToFile turns it into a failed write.
    lut->palette.assign(256, 0);
    lut->plane.assign(planeSize, 0);

    ColorIndexMap map;
    // For the alpha table only the alpha byte is kept, so pixels differing only in colour share an
    // index.
    const uint32_t mask = format == QimFormat::AlphaTable ? 0xFF000000u : 0xFFFFFFFFu;
    uint32_t lastColor = 0;
    int lastIndex = -1;
    for (uint32_t y = 0; y < height_; ++y) {
        const uint8_t* row = pixels_.get() + std::size_t(y) * width_ * 4;
        uint8_t* out = lut->plane.data() + std::size_t(y) * planeWidth;
        for (uint32_t x = 0; x < width_; ++x) {
            const uint32_t color = loadColor(row + x * 4) & mask;
            // lastIndex < 0 forces a lookup for the first pixel, since lastColor 0 could be a real
            // colour.
            if (lastIndex < 0 || color != lastColor) {
                lastIndex = pushColor(&map, color);
                lastColor = color;
                // A 257th colour leaves the chunk empty and returns 0.
                if (lastIndex < 0) {
                    lut->palette.clear();
                    lut->plane.clear();
                    return 0;
                }
            }
            out[x] = uint8_t(lastIndex);
        }
    }

    if (format == QimFormat::TiledColorTable) {
        std::vector<uint8_t> tiled(planeSize);
        linear2Tiled(lut->plane.data(), tiled.data(), 0, planeWidth, planeHeight);
        lut->plane.swap(tiled);
    }
    map.fillPalette(lut->palette.data());
    lut->count = uint32_t(map.size());
    // From here pixelCount_ counts the padded plane (48 or 64 in the example above), not the
    // image's pixels.
    pixelCount_ = planeSize;
    return 1;
}
