// Constants of the FastLZ block layout, shared by the compressor and the decompressor.
#pragma once

#include <cstdint>

namespace fastlz {

// The top three bits of a block's first byte carry the level; the first
// instruction is always a literal run whose length sits in the low five bits.
constexpr unsigned kLevelShift = 5;
constexpr uint8_t kLevel2Marker = 1u << kLevelShift;

// Control byte: top three bits are the instruction code, low five bits either
// a literal length minus one (code 0) or the high bits of a match distance.
constexpr unsigned kCodeShift = 5;
constexpr unsigned kLow5Mask = 0x1F;
constexpr unsigned kLongMatchCode = 7;

constexpr int kMaxLiteralRun = 32;
constexpr int kMinMatch = 3;
constexpr int kMaxShortMatch = 8;          // codes 1..6 give lengths 3..8
constexpr int kLongMatchBase = 9;          // code 7: 9 plus the extra length byte(s)
constexpr int kMaxLevel1Match = 264;       // 9 + 255
constexpr uint8_t kLengthChainByte = 255;  // level 2: "add 255, another byte follows"

// A near distance field holds 13 bits: distance - 1.
constexpr int kMaxNearDistanceLevel1 = 8192;
constexpr int kMaxNearDistanceLevel2 = 8191;  // field 8191 is the far escape at level 2
constexpr unsigned kFarEscapeLow5 = 31;
constexpr uint8_t kFarEscapeByte = 255;
constexpr int kFarDistanceBase = 8192;  // far distance = 16-bit field + 8192
constexpr int kMaxFarDistance = kFarDistanceBase + 0xFFFF;

}  // namespace fastlz
