// qim_benchgen: writes the generated inputs of the qimconv benchmark into a directory:
// photo.png, a 4096 x 4096 photo-like image (smooth gradients plus noise, many distinct colours),
// few.png, a 4096 x 4096 image of 16 colours in flat shapes (the colour-table path), and
// tiny.png, one pixel, whose conversion shows the converter's memory footprint without image data.
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Fixed-seed xorshift so that every run measures the same images.
class Noise {
public:
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    uint32_t state_ = 0x2545F491u;
};

uint8_t clampByte(int value) { return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value); }

bool writePng(
    const std::string& path, uint32_t width, uint32_t height, uint32_t format, const std::vector<uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "qim_benchgen: cannot write %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

// Opaque RGB: three slow waves across the picture plus per-pixel noise of +-8 levels.
bool writePhoto(const std::string& path) {
    const uint32_t size = 4096;
    std::vector<uint8_t> pixels(std::size_t(size) * size * 3);
    Noise noise;
    uint8_t* out = pixels.data();
    for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size; ++x) {
            const double u = double(x) / size, v = double(y) / size;
            const double base[3] = {
                200 * u + 40 * std::sin(9 * v),
                60 + 150 * v + 30 * std::sin(7 * u + 3 * v),
                128 + 100 * std::sin(5 * (u - v)) * std::cos(4 * v),
            };
            const uint32_t r = noise.next();
            for (int c = 0; c < 3; ++c)
                *out++ = clampByte(int(base[c]) + int((r >> (8 * c)) & 15) - 8);
        }
    }
    return writePng(path, size, size, PNG_FORMAT_RGB, pixels);
}

// RGBA: a transparent background with a grid of rectangles and discs in 15 opaque colours.
bool writeFewColours(const std::string& path) {
    const uint32_t size = 4096, cell = 128;
    std::vector<uint8_t> pixels(std::size_t(size) * size * 4, 0);
    for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size; ++x) {
            const uint32_t cx = x / cell, cy = y / cell;
            const int dx = int(x % cell) - int(cell / 2), dy = int(y % cell) - int(cell / 2);
            const bool disc = (cx + cy) % 2 == 0;
            const bool inside = disc ? dx * dx + dy * dy < 48 * 48 : std::abs(dx) < 52 && std::abs(dy) < 36;
            if (!inside) continue;
            const uint32_t colour = 1 + (cx * 7 + cy * 3) % 15;
            uint8_t* pixel = &pixels[(std::size_t(y) * size + x) * 4];
            pixel[0] = uint8_t(colour * 17);
            pixel[1] = uint8_t(255 - colour * 13);
            pixel[2] = uint8_t((colour * 71) & 0xFF);
            pixel[3] = 255;
        }
    }
    return writePng(path, size, size, PNG_FORMAT_RGBA, pixels);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qim_benchgen output-directory\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<uint8_t> onePixel = {0x20, 0x40, 0x60, 0xFF};
    return writePhoto(dir + "/photo.png") && writeFewColours(dir + "/few.png") &&
                   writePng(dir + "/tiny.png", 1, 1, PNG_FORMAT_RGBA, onePixel)
               ? 0
               : 1;
}
