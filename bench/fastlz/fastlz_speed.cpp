// FastLZ codec speed: compression and decompression MB/s (10^6 bytes of
// uncompressed data per second of this thread's CPU time, so that other load on
// the machine disturbs the figures less; median of several runs) at levels 1 and 2 on
// generated 4096 x 4096 BGRA images and on the shared test vectors, with the
// block size against the reference compressor's where the vectors give one.
// Usage: fastlz_speed [vector-dir]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <time.h>

#include "fastlz.h"

namespace {

constexpr int kRuns = 5;
constexpr double kMinRunSeconds = 0.05;  // small inputs are repeated to about this long per run
constexpr uint32_t kImageSide = 4096;

struct Input {
    std::string name;
    std::vector<uint8_t> data;
    std::string vectorBase;  // NAME of NAME.bin when the input is a test vector
};

// xorshift32: cheap noise for 64 MB of pixels.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Smooth gradients in each channel plus a little noise, like a photo.
std::vector<uint8_t> photoLikeImage() {
    std::vector<uint8_t> bgra(size_t{kImageSide} * kImageSide * 4);
    Noise noise;
    size_t i = 0;
    for (uint32_t y = 0; y < kImageSide; ++y) {
        for (uint32_t x = 0; x < kImageSide; ++x) {
            const uint32_t n = noise.next();
            bgra[i++] = uint8_t(x / 16 + (n & 3));
            bgra[i++] = uint8_t(y / 16 + (n >> 8 & 3));
            bgra[i++] = uint8_t((x + y) / 32 + (n >> 16 & 3));
            bgra[i++] = 0xFF;
        }
    }
    return bgra;
}

// Flat areas in five colours: background, bands, discs and a grid, like an icon set.
std::vector<uint8_t> fewColourImage() {
    static const uint8_t kPalette[5][4] = {{0xF0, 0xE8, 0xE0, 0xFF},
                                           {0x20, 0x60, 0xD0, 0xFF},
                                           {0x10, 0xA0, 0x30, 0x80},
                                           {0x00, 0x00, 0x00, 0xFF},
                                           {0xFF, 0xFF, 0xFF, 0x00}};
    std::vector<uint8_t> bgra(size_t{kImageSide} * kImageSide * 4);
    size_t i = 0;
    for (uint32_t y = 0; y < kImageSide; ++y) {
        for (uint32_t x = 0; x < kImageSide; ++x) {
            const int dx = int(x % 512) - 256, dy = int(y % 512) - 256;
            int colour = 0;
            if (x % 128 == 0 || y % 128 == 0)
                colour = 3;
            else if (dx * dx + dy * dy < 150 * 150)
                colour = 1;
            else if (y % 700 < 90)
                colour = 2;
            else if ((x / 64 + y / 64) % 7 == 0)
                colour = 4;
            std::copy_n(kPalette[colour], 4, &bgra[i]);
            i += 4;
        }
    }
    return bgra;
}

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<Input> vectorInputs(const std::filesystem::path& dir) {
    std::vector<Input> inputs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() != ".bin") continue;
        const std::string base = entry.path().stem().string();
        inputs.push_back({"vector " + base, readFile(entry.path()), base});
    }
    std::sort(
        inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.data.size() < b.data.size(); });
    return inputs;
}

double threadCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Median over kRuns of the MB/s of job, which handles bytesPerCall bytes. The
// timer is read around a batch of calls, doubled until it lasts kMinRunSeconds,
// so that reading the clock costs nothing next to tiny inputs.
template <typename Job>
double medianMegabytesPerSecond(size_t bytesPerCall, Job job) {
    const auto timeBatch = [&job](size_t calls) {
        const double start = threadCpuSeconds();
        for (size_t call = 0; call < calls; ++call)
            job();
        return threadCpuSeconds() - start;
    };
    size_t batch = 1;
    while (timeBatch(batch) < kMinRunSeconds)
        batch *= 2;
    std::vector<double> speeds;
    for (int run = 0; run < kRuns; ++run) {
        speeds.push_back(double(bytesPerCall) * double(batch) / timeBatch(batch) / 1e6);
    }
    std::sort(speeds.begin(), speeds.end());
    return speeds[speeds.size() / 2];
}

// Prints one line per level; returns false when a block did not decode back.
bool benchmark(const Input& input, const std::filesystem::path& vectorDir) {
    bool allRoundTrip = true;
    const int size = int(input.data.size());
    std::vector<uint8_t> block(std::max<size_t>(66, input.data.size() * 105 / 100));
    std::vector<uint8_t> decoded(input.data.size());
    for (int level : {1, 2}) {
        int blockSize = 0;
        const double compressSpeed = medianMegabytesPerSecond(input.data.size(), [&] {
            blockSize = fastlz_compress_level(level, input.data.data(), size, block.data());
        });
        int decodedSize = 0;
        const double decompressSpeed = medianMegabytesPerSecond(
            input.data.size(), [&] { decodedSize = fastlz_decompress(block.data(), blockSize, decoded.data(), size); });
        const bool roundTrip = decodedSize == size && decoded == input.data;
        allRoundTrip = allRoundTrip && roundTrip;

        std::string versusReference = "-";
        if (!input.vectorBase.empty()) {
            const auto reference = vectorDir / (input.vectorBase + (level == 1 ? ".l1" : ".l2"));
            std::error_code error;
            const auto referenceSize = std::filesystem::file_size(reference, error);
            if (!error && referenceSize > 0) {
                char text[32];
                std::snprintf(text, sizeof text, "%.3f", double(blockSize) / double(referenceSize));
                versusReference = text;
            }
        }
        std::printf("%-22s %9d  L%d %9d %6.3f %9.0f %9.0f  %-8s %s\n",
                    input.name.c_str(),
                    size,
                    level,
                    blockSize,
                    double(blockSize) / size,
                    compressSpeed,
                    decompressSpeed,
                    versusReference.c_str(),
                    roundTrip ? "ok" : "ROUND TRIP FAILED");
    }
    return allRoundTrip;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path vectorDir = argc > 1 ? argv[1] : "";
    std::vector<Input> inputs = {{"photo-like 4096x4096", photoLikeImage(), ""},
                                 {"few-colour 4096x4096", fewColourImage(), ""}};
    if (!vectorDir.empty()) {
        std::vector<Input> vectors = vectorInputs(vectorDir);
        if (vectors.empty()) std::fprintf(stderr, "no test vectors in %s\n", vectorDir.c_str());
        std::move(vectors.begin(), vectors.end(), std::back_inserter(inputs));
    }

    std::printf(
        "MB/s = 10^6 uncompressed bytes per CPU second, median of %d runs; "
        "vs ref = our block size / reference block size\n",
        kRuns);
    std::printf("%-22s %9s  %2s %9s %6s %9s %9s  %-8s %s\n",
                "input",
                "bytes",
                "lv",
                "block",
                "ratio",
                "comp MB/s",
                "dec MB/s",
                "vs ref",
                "check");
    bool allRoundTrip = true;
    for (const Input& input : inputs)
        allRoundTrip = benchmark(input, vectorDir) && allRoundTrip;
    return allRoundTrip ? EXIT_SUCCESS : EXIT_FAILURE;
}
