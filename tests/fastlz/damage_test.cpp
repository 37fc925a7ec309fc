// Damaged blocks are refused, or decode to something no longer than the
// buffer, without reading or writing outside the exactly sized buffers (the
// sanitizer build checks that part).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "block_buffers.h"
#include "fastlz.h"
#include "sample_inputs.h"

namespace {

// A noise block repeated after more than 8191 bytes, so level 2 uses far matches.
std::vector<uint8_t> farRepeatInput() {
    std::vector<uint8_t> input = sampleInput(SampleKind::Random, 1500, 7);
    const std::vector<uint8_t> gap = sampleInput(SampleKind::Text, 12000, 8);
    const std::vector<uint8_t> repeated(input);
    input.insert(input.end(), gap.begin(), gap.end());
    input.insert(input.end(), repeated.begin(), repeated.end());
    input.push_back('!');
    return input;
}

struct DamageCase {
    const char* name;
    int level;
    std::vector<uint8_t> input;
};

std::vector<DamageCase> damageCases() {
    return {
        {"text_level1", 1, sampleInput(SampleKind::Text, 3000)},
        {"zeros_level1_long_matches", 1, sampleInput(SampleKind::Zeros, 1200)},
        {"pixels_level2", 2, sampleInput(SampleKind::FewColourPixels, 2000)},
        {"run_level2_length_chain", 2, sampleInput(SampleKind::Period3, 3000)},
        {"far_level2", 2, farRepeatInput()},
    };
}

// A prefix of a block is either refused or, when it ends on an instruction
// boundary, a valid block for a prefix of the input.
TEST(FastlzDamage, TruncatedBlocksAreRefusedOrDecodeAPrefix) {
    for (const DamageCase& damage : damageCases()) {
        SCOPED_TRACE(damage.name);
        const std::vector<uint8_t> block = encodeBlock(damage.level, damage.input);
        for (size_t cut = 0; cut < block.size(); ++cut) {
            const std::vector<uint8_t> prefix(block.begin(), block.begin() + cut);
            const Decoded decoded = decodeBlock(prefix, damage.input.size());
            ASSERT_LT(decoded.result, int(damage.input.size())) << "cut at " << cut;
            ASSERT_TRUE(std::equal(decoded.output.begin(), decoded.output.end(), damage.input.begin()))
                << "cut at " << cut;
        }
    }
}

TEST(FastlzDamage, FlippedBitsStayInsideTheBuffers) {
    for (const DamageCase& damage : damageCases()) {
        SCOPED_TRACE(damage.name);
        const std::vector<uint8_t> block = encodeBlock(damage.level, damage.input);
        for (size_t bit = 0; bit < block.size() * 8; ++bit) {
            std::vector<uint8_t> flipped(block);
            flipped[bit / 8] ^= uint8_t(1u << (bit % 8));
            const Decoded decoded = decodeBlock(flipped, damage.input.size());
            ASSERT_GE(decoded.result, 0);
            ASSERT_LE(decoded.result, int(damage.input.size()));
            // Bits 6 and 7 of the first byte turn the level marker into an unknown one.
            if (bit == 6 || bit == 7) {
                EXPECT_EQ(decoded.result, 0);
            }
        }
    }
}

// Several bytes replaced at random, decoded into a buffer of the input's size
// and into a larger one, so that also oversized outputs get room to go wrong.
TEST(FastlzDamage, RandomlyChangedBytesStayInsideTheBuffers) {
    std::mt19937 rng(2024);
    for (const DamageCase& damage : damageCases()) {
        SCOPED_TRACE(damage.name);
        const std::vector<uint8_t> block = encodeBlock(damage.level, damage.input);
        for (int trial = 0; trial < 2000; ++trial) {
            std::vector<uint8_t> changed(block);
            for (unsigned count = 1 + rng() % 4; count > 0; --count) {
                changed[rng() % changed.size()] = uint8_t(rng());
            }
            for (size_t maxOut : {damage.input.size(), 2 * damage.input.size()}) {
                const Decoded decoded = decodeBlock(changed, maxOut);
                ASSERT_GE(decoded.result, 0);
                ASSERT_LE(decoded.result, int(maxOut));
            }
        }
    }
}

TEST(FastlzDamage, EndlessLengthChainIsRefusedEarly) {
    std::vector<uint8_t> block = {0x20, 'A', 0xE0};
    block.insert(block.end(), 1 << 20, 0xFF);
    block.insert(block.end(), {0x00, 0x00, 0x00, 'B'});
    EXPECT_EQ(decodeBlock(block, 1 << 16).result, 0);
}

TEST(FastlzDamage, BadArgumentsAreRefused) {
    const std::vector<uint8_t> block = encodeBlock(1, sampleInput(SampleKind::Text, 100));
    std::vector<uint8_t> out(100);
    EXPECT_EQ(fastlz_decompress(nullptr, 10, out.data(), 100), 0);
    EXPECT_EQ(fastlz_decompress(block.data(), -1, out.data(), 100), 0);
    EXPECT_EQ(fastlz_decompress(block.data(), int(block.size()), out.data(), -1), 0);
    EXPECT_EQ(fastlz_decompress(block.data(), int(block.size()), nullptr, 100), 0);
    EXPECT_EQ(fastlz_decompress(block.data(), int(block.size()), out.data(), 100), 100);
}

}  // namespace
