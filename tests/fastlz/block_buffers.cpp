// Exactly sized heap copies around the codec calls (see block_buffers.h).
#include "block_buffers.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "fastlz.h"

namespace {

// A heap array of exactly size bytes (a vector may reserve more).
std::unique_ptr<uint8_t[]> exactCopy(const std::vector<uint8_t>& bytes, size_t size) {
    // new uint8_t[size] leaves every byte past the copied ones uninitialised, so exactCopy({}, n)
    // is a bare n-byte output buffer with nothing spare at its end for the sanitizer to miss.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
    // Copies at most size bytes, and nothing from an empty source.
    std::copy_n(bytes.begin(), std::min(size, bytes.size()), copy.get());
    return copy;
}

}  // namespace

// Example: 1000 input bytes give 1050, while 10 give 10 * 105 / 100 = 10, which the floor of 66
// lifts to 66.
size_t compressCapacity(size_t inputSize) { return std::max<size_t>(66, inputSize * 105 / 100); }

std::vector<uint8_t> encodeBlock(int level, const std::vector<uint8_t>& input) {
    const auto in = exactCopy(input, input.size());
    const size_t capacity = compressCapacity(input.size());
    const auto out = exactCopy({}, capacity);
    const int length = int(input.size());
    // Level 0 goes through fastlz_compress, which picks the level itself.
    const int size = level == 0 ? fastlz_compress(in.get(), length, out.get())
                                : fastlz_compress_level(level, in.get(), length, out.get());
    // A size past the capacity means bytes were written beyond the buffer; throwing fails the
    // calling test.
    if (size < 0 || size_t(size) > capacity) throw std::logic_error("compressor size out of range");
    return std::vector<uint8_t>(out.get(), out.get() + size);
}

Decoded decodeBlock(const std::vector<uint8_t>& block, size_t maxOut) {
    const auto in = exactCopy(block, block.size());
    const auto out = exactCopy({}, maxOut);
    const int result = fastlz_decompress(in.get(), int(block.size()), out.get(), int(maxOut));
    // Any result of 0 or less keeps no bytes, and the min stops a result larger than maxOut from
    // copying past the buffer.
    const size_t produced = result > 0 ? std::min(size_t(result), maxOut) : 0;
    return {result, std::vector<uint8_t>(out.get(), out.get() + produced)};
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // An unreadable path fails the calling test through the exception rather than giving an empty
    // input.
    if (!file) throw std::runtime_error("cannot open " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
