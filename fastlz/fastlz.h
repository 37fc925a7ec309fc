// The project's own codec for FastLZ-format blocks (levels 1 and 2).
#pragma once

#include <cstddef>

// Compresses length bytes of input into output and returns the block size.
// Chooses level 1 below 65536 input bytes and level 2 otherwise.
// output must hold at least max(66, length * 1.05) bytes.
int fastlz_compress(const void* input, int length, void* output);

// Compresses at the given level (1 or 2); any other level returns 0.
int fastlz_compress_level(int level, const void* input, int length, void* output);

// Decompresses a whole block of length bytes into output, which holds maxout bytes.
// Returns the number of bytes produced, or 0 when the block is damaged or would
// read or write out of range.
int fastlz_decompress(const void* input, int length, void* output, int maxout);
