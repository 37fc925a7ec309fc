// Seed maker of qim_decoder_fuzz: converts each PNG given into .qim files with three of the 28
// settings (7 formats, compressed or not, tiled or not), a different three for each image, so
// that the seeds cover every format. Images the converter refuses are passed over.
// Usage: qim_seeds <output folder> <image.png>...
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>

#include "qim_factor.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: qim_seeds <output folder> <image.png>...\n");
        return 2;
    }
    constexpr unsigned kFormats = std::size(QimFormat::kRows);
    constexpr unsigned kSettings = kFormats * 2 * 2;
    constexpr unsigned kPerImage = 3;
    unsigned written = 0;
    for (int i = 2; i < argc; ++i) {
        // Named after the whole path: images of different folders may share a name.
        const std::string stem = std::string(argv[1]) + "/" + std::to_string(std::hash<std::string>()(argv[i]));
        for (unsigned k = 0; k < kPerImage; ++k) {
            const unsigned setting = (unsigned(i) * kPerImage + k) % kSettings;
            QimFactor factor;
            factor.format = QimFormat::kRows[setting % kFormats].code;
            factor.compress = setting / kFormats % 2 != 0;
            factor.tiled = setting / kFormats / 2 != 0;
            if (factor.decodeFromFile(argv[i]) && factor.encodeToFile(stem + "-" + std::to_string(k) + ".qim")) {
                ++written;
            }
        }
    }
    printf("%u seed files\n", written);
    return 0;
}
