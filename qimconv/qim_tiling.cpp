// 4 by 4 tiling of a row-major plane: tiles band by band, left to right, each tile row by row.
#include "qim_factor.h"

#include <cstring>

namespace {

std::size_t elementSize(uint8_t type) {
    switch (type) {
    case 0:
    case 5:
        return 1;
    case 2:
        return 3;
    case 3:
    case 4:
        return 2;
    default:
        return 4;
    }
}

}  // namespace

void linear2Tiled(const uint8_t* src, uint8_t* dst, uint8_t type, uint32_t width, uint32_t height) {
    const std::size_t unit = elementSize(type);
    const std::size_t stride = std::size_t(width) * unit;
    const std::size_t tileRow = 4 * unit;
    const uint32_t tilesPerBand = width / 4;
    const uint32_t bands = height / 4;
    for (uint32_t band = 0; band < bands; ++band) {
        const uint8_t* bandStart = src + std::size_t(band) * 4 * stride;
        for (uint32_t tile = 0; tile < tilesPerBand; ++tile) {
            const uint8_t* tileStart = bandStart + tile * tileRow;
            for (int row = 0; row < 4; ++row) {
                std::memcpy(dst, tileStart + row * stride, tileRow);
                dst += tileRow;
            }
        }
    }
}

void QimFactor::tiledPixel(const uint8_t* src, uint8_t* dst, uint8_t type, uint32_t width, uint32_t height) {
    linear2Tiled(src, dst, type, width, height);
}

void padAndTile4(
    const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, uint32_t alignedWidth, uint32_t alignedHeight) {
    // Same bytes as padding the image with transparent black to the aligned size and then
    // tiling it, without holding the padded copy.
    const std::size_t stride = std::size_t(width) * 4;
    for (uint32_t y0 = 0; y0 < alignedHeight; y0 += 4) {
        for (uint32_t x0 = 0; x0 < alignedWidth; x0 += 4) {
            const uint32_t inside = x0 >= width ? 0 : (width - x0 < 4 ? width - x0 : 4);
            for (uint32_t y = y0; y < y0 + 4; ++y) {
                const std::size_t copied = y < height ? std::size_t(inside) * 4 : 0;
                if (copied != 0) std::memcpy(dst, src + y * stride + std::size_t(x0) * 4, copied);
                std::memset(dst + copied, 0, 16 - copied);
                dst += 16;
            }
        }
    }
}
