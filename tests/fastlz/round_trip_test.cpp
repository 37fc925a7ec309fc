// Our blocks for many sizes and kinds of input decode back, carry the right
// level marker, fit the worst-case size, and are refused by a one byte too
// small output buffer.
#include <gtest/gtest.h>

#include <memory>

#include "block_buffers.h"
#include "fastlz.h"
#include "sample_inputs.h"

namespace {

// Every size up to 300 (the small-block and buffer-minimum boundaries), then
// sizes around the level 1 match limits, the automatic level switch and the
// level 2 far reach, and a few large ones.
std::vector<size_t> sizesToTry() {
    std::vector<size_t> sizes;
    for (size_t size = 1; size <= 300; ++size)
        sizes.push_back(size);
    for (size_t size : {1000, 8191, 8192, 8193, 8200, 65535, 65536, 65537, 73727, 73728, 80000, 300000, 3 << 20}) {
        sizes.push_back(size);
    }
    return sizes;
}

class FastlzRoundTrip : public testing::TestWithParam<SampleKind> {};

TEST_P(FastlzRoundTrip, DecodesBackWithinTheWorstCaseSize) {
    for (size_t size : sizesToTry()) {
        const std::vector<uint8_t> input = sampleInput(GetParam(), size);
        for (int level : {0, 1, 2}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", level " + std::to_string(level));
            const std::vector<uint8_t> block = encodeBlock(level, input);
            ASSERT_FALSE(block.empty());
            const int expectedLevel = level == 0 ? (size < 65536 ? 1 : 2) : level;
            EXPECT_EQ(block[0] >> 5, expectedLevel - 1);
            EXPECT_LE(block.size(), size + size / 32 + 1);

            const Decoded decoded = decodeBlock(block, size);
            ASSERT_EQ(decoded.result, int(size));
            EXPECT_TRUE(decoded.output == input);
            EXPECT_EQ(decodeBlock(block, size - 1).result, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds,
                         FastlzRoundTrip,
                         testing::Values(SampleKind::Random,
                                         SampleKind::Zeros,
                                         SampleKind::Period3,
                                         SampleKind::Text,
                                         SampleKind::FewColourPixels),
                         [](const auto& info) { return sampleKindName(info.param); });

TEST(FastlzCompress, EmptyInputGivesZeroAndWritesNothing) {
    uint8_t out[66];
    std::fill(std::begin(out), std::end(out), uint8_t(0xA5));
    const uint8_t in[1] = {0};
    EXPECT_EQ(fastlz_compress(in, 0, out), 0);
    EXPECT_EQ(fastlz_compress_level(2, in, 0, out), 0);
    for (uint8_t byte : out)
        EXPECT_EQ(byte, 0xA5);
}

TEST(FastlzCompress, RejectsUnknownLevelsAndNegativeLengths) {
    const std::vector<uint8_t> input = sampleInput(SampleKind::Text, 100);
    std::vector<uint8_t> out(compressCapacity(input.size()));
    for (int level : {-1, 0, 3}) {
        EXPECT_EQ(fastlz_compress_level(level, input.data(), 100, out.data()), 0);
    }
    EXPECT_EQ(fastlz_compress(input.data(), -5, out.data()), 0);
}

}  // namespace
