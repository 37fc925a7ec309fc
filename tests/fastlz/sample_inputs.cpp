// Generators for sample_inputs.h: noise, runs, short periods, word text, and
// 4-byte pixels drawn mostly from one colour of a small palette.
#include "sample_inputs.h"

#include <random>

namespace {

// Each byte is the low 8 bits of one draw, so a given seed always yields the same bytes.
std::vector<uint8_t> randomBytes(size_t size, std::mt19937& rng) {
    std::vector<uint8_t> out(size);
    for (auto& byte : out)
        byte = uint8_t(rng());
    return out;
}

std::vector<uint8_t> period3(size_t size) {
    std::vector<uint8_t> out(size);
    for (size_t i = 0; i < size; ++i)
        out[i] = uint8_t(0x12 + 0x22 * (i % 3));
    return out;
}

std::vector<uint8_t> text(size_t size, std::mt19937& rng) {
    static const char* const kWords[] = {
        "pixel ", "colour ", "the ", "table ", "of ", "index ", "tile ", "width ", "alpha, ", "block.\n"};
    std::vector<uint8_t> out;
    // The longest word is 7 bytes, so the loop overshoots size by at most 6 bytes and the reserve
    // avoids a reallocation.
    out.reserve(size + 8);
    while (out.size() < size) {
        for (const char* c = kWords[rng() % 10]; *c; ++c)
            out.push_back(uint8_t(*c));
    }
    // Cuts the last word short so the result is exactly size bytes.
    out.resize(size);
    return out;
}

std::vector<uint8_t> fewColourPixels(size_t size, std::mt19937& rng) {
    // Five random 4-byte colours.
    const std::vector<uint8_t> palette = randomBytes(4 * 5, rng);
    std::vector<uint8_t> out(size);
    size_t colour = 0;
    for (size_t i = 0; i < size; ++i) {
        // A colour is picked once per 4-byte pixel, and colour 0 wins 5/8 + 3/8 × 1/5 = 7/10 of
        // the time, since the second draw can also give 0.
        if (i % 4 == 0) colour = rng() % 8 < 5 ? 0 : rng() % 5;
        // Byte i % 4 of the chosen colour, so pixels stay aligned to 4 bytes.
        out[i] = palette[4 * colour + i % 4];
    }
    return out;
}

}  // namespace

std::string sampleKindName(SampleKind kind) {
    switch (kind) {
    case SampleKind::Random:
        return "Random";
    case SampleKind::Zeros:
        return "Zeros";
    case SampleKind::Period3:
        return "Period3";
    case SampleKind::Text:
        return "Text";
    case SampleKind::FewColourPixels:
        return "FewColourPixels";
    }
    // Reached only for a value outside the enum.
    return "Unknown";
}

std::vector<uint8_t> sampleInput(SampleKind kind, size_t size, uint32_t seed) {
    // A fresh generator per call makes the same kind, size and seed always give the same bytes;
    // Zeros and Period3 ignore the seed.
    std::mt19937 rng(seed);
    switch (kind) {
    case SampleKind::Random:
        return randomBytes(size, rng);
    case SampleKind::Zeros:
        return std::vector<uint8_t>(size, 0);
    case SampleKind::Period3:
        return period3(size);
    case SampleKind::Text:
        return text(size, rng);
    case SampleKind::FewColourPixels:
        return fewColourPixels(size, rng);
    }
    return {};
}
