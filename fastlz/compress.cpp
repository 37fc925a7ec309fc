// FastLZ block compressor: greedy matching through a hash table of 3-byte
// sequences, level 1 (8 KB window, matches up to 264 bytes) or level 2
// (73 KB window, unbounded match lengths).
#include "fastlz.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "block_format.h"

namespace {

using namespace fastlz;

// Largest hash table: 2^16 positions of 4 bytes. It lives per thread and is
// cleared (only the part in use) at each call, so compressing allocates nothing.
constexpr int kMinHashLog = 8;
constexpr int kMaxHashLogLevel1 = 14;
constexpr int kMaxHashLogLevel2 = 16;
thread_local uint32_t tHashTable[1u << kMaxHashLogLevel2];

// After every 2^kSkipShift failed probes in a row the search steps one byte
// further, so incompressible stretches (image noise) are crossed quickly.
constexpr unsigned kSkipShift = 6;

// A far match costs four bytes plus its length bytes; shorter ones would not pay.
constexpr size_t kMinFarMatch = 5;

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr uint32_t kFirst3Mask = 0x00FFFFFFu;  // the first three bytes of a 32-bit load
#else
constexpr uint32_t kFirst3Mask = 0xFFFFFF00u;
#endif

inline uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint32_t hashOf(uint32_t first3, int hashLog) { return (first3 * 2654435761u) >> (32 - hashLog); }

// Number of equal bytes at p and ref, reading no further than limit (p > ref).
inline size_t commonLength(const uint8_t* p, const uint8_t* ref, const uint8_t* limit) {
    const uint8_t* const start = p;
    while (limit - p >= 8) {
        const uint64_t diff = load64(p) ^ load64(ref);
        if (diff != 0) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            return static_cast<size_t>(p - start) + (__builtin_ctzll(diff) >> 3);
#else
            return static_cast<size_t>(p - start) + (__builtin_clzll(diff) >> 3);
#endif
        }
        p += 8;
        ref += 8;
    }
    while (p < limit && *p == *ref) {
        ++p;
        ++ref;
    }
    return static_cast<size_t>(p - start);
}

// Where a short literal run may be copied as a fixed 32 bytes: the extra bytes
// read stay inside the input, and the extra bytes written stay below the
// worst-case block size n + n / 32 + 1, which the caller's buffer always holds;
// the next instruction overwrites them.
struct CopySlack {
    const uint8_t* inputEnd;
    const uint8_t* outputEnd;
};

// Writes count literal bytes as full 32-byte runs plus one shorter run: this
// keeps the worst case at 33 block bytes per 32 input bytes.
inline uint8_t* writeLiterals(uint8_t* op, const uint8_t* src, size_t count, CopySlack slack) {
    if (count == 0) return op;
    if (count <= kMaxLiteralRun && slack.inputEnd - src >= kMaxLiteralRun && slack.outputEnd - op > kMaxLiteralRun) {
        *op++ = static_cast<uint8_t>(count - 1);
        std::memcpy(op, src, kMaxLiteralRun);
        return op + count;
    }
    while (count >= kMaxLiteralRun) {
        *op++ = kMaxLiteralRun - 1;
        std::memcpy(op, src, kMaxLiteralRun);
        op += kMaxLiteralRun;
        src += kMaxLiteralRun;
        count -= kMaxLiteralRun;
    }
    if (count > 0) {
        *op++ = static_cast<uint8_t>(count - 1);
        std::memcpy(op, src, count);
        op += count;
    }
    return op;
}

// Writes a match's control byte (length code plus the five high distance
// bits) and its length byte(s): one plain byte at level 1, a chain of 255s
// ended by a smaller byte at level 2.
template <int Level>
inline uint8_t* writeControlAndLength(uint8_t* op, size_t length, unsigned high5) {
    if (length <= kMaxShortMatch) {
        *op++ = static_cast<uint8_t>(((length - 2) << kCodeShift) | high5);
        return op;
    }
    *op++ = static_cast<uint8_t>((kLongMatchCode << kCodeShift) | high5);
    size_t extra = length - kLongMatchBase;
    if (Level == 2 && extra >= kLengthChainByte) {
        const size_t chain = extra / kLengthChainByte;
        std::memset(op, kLengthChainByte, chain);
        op += chain;
        extra -= chain * kLengthChainByte;
    }
    *op++ = static_cast<uint8_t>(extra);
    return op;
}

// A match whose distance fits the 13-bit field (distance - 1): the field's
// high five bits go in the control byte, its low byte after the length.
template <int Level>
inline uint8_t* writeNearMatch(uint8_t* op, size_t distance, size_t length) {
    const size_t field = distance - 1;
    op = writeControlAndLength<Level>(op, length, static_cast<unsigned>(field >> 8));
    *op++ = static_cast<uint8_t>(field);
    return op;
}

// Level 1 caps a match at 264 bytes: longer ones become consecutive matches at
// the same distance, none shorter than 3.
inline uint8_t* writeMatchLevel1(uint8_t* op, size_t distance, size_t length) {
    while (length > kMaxLevel1Match) {
        const size_t piece = length - kMaxLevel1Match < kMinMatch ? length - kMinMatch : kMaxLevel1Match;
        op = writeNearMatch<1>(op, distance, piece);
        length -= piece;
    }
    return writeNearMatch<1>(op, distance, length);
}

// Level 2 reaches beyond 8191 bytes with a far match: the escape (high bits
// 31, low byte 255) then the distance - 8192 as two big-endian bytes.
inline uint8_t* writeMatchLevel2(uint8_t* op, size_t distance, size_t length) {
    if (distance <= kMaxNearDistanceLevel2) return writeNearMatch<2>(op, distance, length);
    const size_t field = distance - kFarDistanceBase;
    op = writeControlAndLength<2>(op, length, kFarEscapeLow5);
    *op++ = kFarEscapeByte;
    *op++ = static_cast<uint8_t>(field >> 8);
    *op++ = static_cast<uint8_t>(field);
    return op;
}

inline int hashLogFor(size_t n, int maxLog) {
    int log = kMinHashLog;
    while (log < maxLog && (size_t{1} << log) < n)
        ++log;
    return log;
}

// Compresses n >= 1 bytes. Every block starts with a literal run (nothing to
// copy from yet) and ends with one (the last input byte is never part of a
// match), as the standard decoder requires after a level 2 far match.
template <int Level>
size_t compressBlock(const uint8_t* in, size_t n, uint8_t* out) {
    // Level 1 stops at 8191 although 8192 is decodable: the standard compressor
    // never writes 8192, so older decoders may not have met it.
    constexpr size_t kMaxDistance = Level == 1 ? kMaxNearDistanceLevel1 - 1 : kMaxFarDistance;
    const CopySlack slack{in + n, out + n + n / kMaxLiteralRun + 1};
    uint8_t* op = out;
    const uint8_t* anchor = in;  // first input byte not yet written to the block

    if (n > kMinMatch + 2) {
        const int hashLog = hashLogFor(n, Level == 1 ? kMaxHashLogLevel1 : kMaxHashLogLevel2);
        uint32_t* const table = tHashTable;
        std::fill_n(table, size_t{1} << hashLog, 0u);
        const auto hashAt = [&](const uint8_t* p) { return hashOf(load32(p) & kFirst3Mask, hashLog); };
        const auto offsetOf = [&](const uint8_t* p) { return static_cast<uint32_t>(p - in); };

        const uint8_t* const matchLimit = in + n - 1;
        const uint8_t* const searchLimit = in + n - 4;  // a 3-byte match and a 4-byte read fit
        const uint8_t* ip = in + 1;
        uint32_t nextHash = hashAt(ip);
        for (;;) {
            // Probe successive positions until one repeats 3 bytes within reach.
            // The next position's hash is computed before the current one is
            // checked, so the table reads overlap; the step grows by one after
            // every 2^kSkipShift failed probes.
            const uint8_t* ref;
            size_t distance;
            const uint8_t* nextIp = ip;
            unsigned probes = 1u << kSkipShift;
            do {
                const uint32_t hash = nextHash;
                ip = nextIp;
                nextIp += probes++ >> kSkipShift;
                if (nextIp > searchLimit) goto lastLiterals;
                ref = in + table[hash];
                nextHash = hashAt(nextIp);
                table[hash] = offsetOf(ip);
                distance = static_cast<size_t>(ip - ref);
            } while (distance > kMaxDistance || ((load32(ref) ^ load32(ip)) & kFirst3Mask) != 0);

            const size_t length = kMinMatch + commonLength(ip + kMinMatch, ref + kMinMatch, matchLimit);
            if (Level == 2 && distance > kMaxNearDistanceLevel2 && length < kMinFarMatch) {
                ++ip;  // a far match this short would not pay
                if (ip > searchLimit) break;
                nextHash = hashAt(ip);
                continue;
            }
            op = writeLiterals(op, anchor, static_cast<size_t>(ip - anchor), slack);
            op = Level == 1 ? writeMatchLevel1(op, distance, length) : writeMatchLevel2(op, distance, length);
            ip += length;
            anchor = ip;
            if (ip > searchLimit) break;
            // Record the positions just before the match end, so that a repeat
            // starting there is found by the next probes.
            table[hashAt(ip - 2)] = offsetOf(ip - 2);
            table[hashAt(ip - 1)] = offsetOf(ip - 1);
            nextHash = hashAt(ip);
        }
    lastLiterals:;
    }

    op = writeLiterals(op, anchor, static_cast<size_t>(in + n - anchor), slack);
    if (Level == 2) out[0] |= kLevel2Marker;
    return static_cast<size_t>(op - out);
}

}  // namespace

int fastlz_compress(const void* input, int length, void* output) {
    constexpr int kLevel2From = 65536;
    return fastlz_compress_level(length < kLevel2From ? 1 : 2, input, length, output);
}

int fastlz_compress_level(int level, const void* input, int length, void* output) {
    // Inputs whose worst-case block (n + n / 32 + 1 bytes) would not fit the
    // int result, above about 1.9 GiB, are refused like an empty one.
    constexpr int kMaxInput = static_cast<int>((std::numeric_limits<int>::max() - 1LL) * 32 / 33);
    if (length <= 0 || length > kMaxInput || input == nullptr || output == nullptr) return 0;
    const auto* in = static_cast<const uint8_t*>(input);
    auto* out = static_cast<uint8_t*>(output);
    const auto n = static_cast<size_t>(length);
    switch (level) {
    case 1:
        return static_cast<int>(compressBlock<1>(in, n, out));
    case 2:
        return static_cast<int>(compressBlock<2>(in, n, out));
    default:
        return 0;
    }
}
