// png_difference: how far apart two pictures of the same document are. Reads pairs of PNG paths,
// one pair a line separated by a tab, from standard input and prints one line for each:
//   "diff D"          the mean absolute difference per premultiplied channel, levels 0..255
//   "size WxH WxH"    the pictures differ in size (first, second)
//   "unreadable N"    picture N (1 or 2) could not be read as a PNG
// Premultiplied, so that colours under transparent pixels, which show nowhere, count for nothing.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <png.h>

namespace {

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgba;  // straight alpha, as libpng hands it over
};

std::optional<Picture> readPicture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Picture picture{image.width, image.height, std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
    // On failure libpng frees the image's state itself.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

// c * a / 255, rounded.
int premultiplied(int channel, int alpha) { return (channel * alpha + 127) / 255; }

double meanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        const int alphaA = a.rgba[i + 3];
        const int alphaB = b.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            sum += std::abs(premultiplied(a.rgba[i + c], alphaA) - premultiplied(b.rgba[i + c], alphaB));
        }
        sum += std::abs(alphaA - alphaB);
    }
    return a.rgba.empty() ? 0 : sum / static_cast<double>(a.rgba.size());
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            std::fprintf(stderr, "png_difference: expected two paths separated by a tab: %s\n", line.c_str());
            return 2;
        }
        const std::optional<Picture> first = readPicture(line.substr(0, tab));
        const std::optional<Picture> second = readPicture(line.substr(tab + 1));
        if (!first || !second) {
            std::printf("unreadable %d\n", first ? 2 : 1);
        } else if (first->width != second->width || first->height != second->height) {
            std::printf("size %ux%u %ux%u\n", first->width, first->height, second->width, second->height);
        } else {
            std::printf("diff %.3f\n", meanDifference(*first, *second));
        }
    }
    return 0;
}
