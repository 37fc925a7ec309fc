// FastLZ block decompressor: every read stays inside the block and every write
// inside the output buffer; any malformed block gives 0.
#include "fastlz.h"

#include <cstring>

#include "block_format.h"

namespace {

using namespace fastlz;

constexpr size_t kShortCopy = 32;

// Copies n <= 32 bytes between ranges that do not overlap, writing exactly
// dst[0, n): two fixed-size copies that overlap in the middle replace a call
// to memcpy, which dominates the time for the short runs blocks are made of.
inline void copyShort(uint8_t* dst, const uint8_t* src, size_t n) {
    if (n >= 16) {
        uint8_t head[16], tail[16];
        std::memcpy(head, src, 16);
        std::memcpy(tail, src + n - 16, 16);
        std::memcpy(dst, head, 16);
        std::memcpy(dst + n - 16, tail, 16);
    } else if (n >= 8) {
        uint64_t head, tail;
        std::memcpy(&head, src, 8);
        std::memcpy(&tail, src + n - 8, 8);
        std::memcpy(dst, &head, 8);
        std::memcpy(dst + n - 8, &tail, 8);
    } else if (n >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, src, 4);
        std::memcpy(&tail, src + n - 4, 4);
        std::memcpy(dst, &head, 4);
        std::memcpy(dst + n - 4, &tail, 4);
    } else {
        const uint8_t first = src[0], middle = src[n / 2], last = src[n - 1];
        dst[0] = first;
        dst[n / 2] = middle;
        dst[n - 1] = last;
    }
}

// Copies length bytes that start distance bytes back. When the ranges overlap,
// the output repeats the last distance bytes; copying from a fixed source in
// chunks that double each time keeps that pattern without a byte-by-byte loop.
inline void copyMatch(uint8_t* op, size_t distance, size_t length) {
    const uint8_t* src = op - distance;
    if (distance >= length) {
        if (length <= kShortCopy) {
            copyShort(op, src, length);
        } else {
            std::memcpy(op, src, length);
        }
    } else if (distance == 1) {
        std::memset(op, *src, length);
    } else {
        while (length > 0) {
            size_t chunk = static_cast<size_t>(op - src);
            if (chunk > length) chunk = length;
            std::memcpy(op, src, chunk);
            op += chunk;
            length -= chunk;
        }
    }
}

// Decodes a whole block; Level is taken from the block's first byte.
template <int Level>
int decodeBlock(const uint8_t* block, size_t blockSize, uint8_t* out, size_t maxOut) {
    const uint8_t* ip = block;
    const uint8_t* const ipEnd = block + blockSize;
    size_t op = 0;
    unsigned control = *ip++ & kLow5Mask;  // the level marker is not part of the first run

    for (;;) {
        const unsigned code = control >> kCodeShift;
        if (code == 0) {
            const size_t run = control + 1;
            if (static_cast<size_t>(ipEnd - ip) < run || maxOut - op < run) return 0;
            copyShort(out + op, ip, run);
            ip += run;
            op += run;
        } else {
            size_t length = code + 2;
            if (code == kLongMatchCode) {
                if (Level == 1) {
                    if (ip == ipEnd) return 0;
                    length += *ip++;
                } else {
                    // A chain of 255s ended by a smaller byte; stop as soon as the
                    // length exceeds what the output can take, so the sum stays bounded.
                    uint8_t extra;
                    do {
                        if (ip == ipEnd) return 0;
                        extra = *ip++;
                        length += extra;
                        if (length > maxOut) return 0;
                    } while (extra == kLengthChainByte);
                }
            }
            if (ip == ipEnd) return 0;
            const uint8_t distanceLow = *ip++;
            const unsigned distanceHigh = control & kLow5Mask;
            size_t distance = ((distanceHigh << 8) | distanceLow) + 1;
            bool far = false;
            if (Level == 2 && distanceHigh == kFarEscapeLow5 && distanceLow == kFarEscapeByte) {
                if (ipEnd - ip < 2) return 0;
                distance = ((static_cast<size_t>(ip[0]) << 8) | ip[1]) + kFarDistanceBase;
                ip += 2;
                far = true;
            }
            if (distance > op || maxOut - op < length) return 0;
            copyMatch(out + op, distance, length);
            op += length;
            // The standard decoder rejects a block whose last instruction is a far
            // match; accept exactly what it accepts.
            if (far && ip == ipEnd) return 0;
        }
        if (ip == ipEnd) break;
        control = *ip++;
    }
    return static_cast<int>(op);
}

}  // namespace

int fastlz_decompress(const void* input, int length, void* output, int maxout) {
    if (input == nullptr || length <= 0 || maxout < 0 || (output == nullptr && maxout > 0)) {
        return 0;
    }
    const auto* block = static_cast<const uint8_t*>(input);
    auto* out = static_cast<uint8_t*>(output);
    switch (block[0] >> kLevelShift) {
    case 0:
        return decodeBlock<1>(block, static_cast<size_t>(length), out, static_cast<size_t>(maxout));
    case 1:
        return decodeBlock<2>(block, static_cast<size_t>(length), out, static_cast<size_t>(maxout));
    default:
        return 0;
    }
}
