// The project's own codec for FastLZ-format blocks (levels 1 and 2). Blocks
// decode with any FastLZ decompressor; the level is in the top three bits of
// the first byte (0x00-0x1F: level 1, 0x20-0x3F: level 2).
#pragma once

#include <cstddef>

// Compresses length bytes of input into output and returns the block size.
// Chooses level 1 below 65536 input bytes and level 2 otherwise.
// output must hold at least max(66, length * 105 / 100) bytes; the block is
// never longer than length + length / 32 + 1 bytes, and nothing is written
// beyond that. A length of 0 (or less) returns 0 and writes nothing, as does an
// input above about 1.9 GiB, whose block size might not fit an int.
// Thread-safe: the hash table is per thread, nothing is allocated per call.
int fastlz_compress(const void* input, int length, void* output);

// Compresses at the given level (1 or 2); any other level returns 0.
// Level 1 reaches 8 KB back and is the faster; level 2 reaches 72 KB back and
// codes long repeats in fewer bytes. Same buffer rules as fastlz_compress.
int fastlz_compress_level(int level, const void* input, int length, void* output);

// Decompresses a whole block of length bytes into output, which holds maxout bytes.
// Returns the number of bytes produced, or 0 when the block is damaged or would
// read or write out of range: an empty block, an unknown level marker, a
// truncated instruction, a match reaching before the start of the output, an
// output larger than maxout, bytes left after the last instruction, or a level
// 2 block ending with a far match (which the standard decompressor refuses).
// Reads only input[0, length) and writes only output[0, maxout). The format
// has no checksum: compare the result with the size you expect.
int fastlz_decompress(const void* input, int length, void* output, int maxout);
