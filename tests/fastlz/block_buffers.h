// Test helpers that run the codec on exactly sized heap buffers, so that the
// sanitizer build reports any read or write outside them, plus file loading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The compressor's output capacity callers provide: max(66, floor(n * 105 / 100)).
size_t compressCapacity(size_t inputSize);

// Compresses at level 1 or 2, or with the automatic level when level is 0.
std::vector<uint8_t> encodeBlock(int level, const std::vector<uint8_t>& input);

struct Decoded {
    int result;                   // fastlz_decompress's return value
    std::vector<uint8_t> output;  // the first result bytes of the output buffer
};
Decoded decodeBlock(const std::vector<uint8_t>& block, size_t maxOut);

std::vector<uint8_t> readFile(const std::string& path);
