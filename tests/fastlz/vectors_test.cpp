// The shared FastLZ vectors: reference blocks and hand-assembled edge cases
// must decode as recorded, and our blocks must be about as small as the
// reference compressor's.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "block_buffers.h"
#include "sha256.h"

namespace {

// FASTLZ_VECTOR_DIR must be defined as a string when this file is compiled.
const std::string kVectorDir = FASTLZ_VECTOR_DIR;

// Only MANIFEST.json is checked; if it is there, any other missing vector file makes a test fail
// instead of skip.
bool vectorsMissing() { return !std::ifstream(kVectorDir + "/MANIFEST.json").good(); }

rapidjson::Document loadJson(const std::string& name) {
    std::ifstream file(kVectorDir + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document document;
    // An unopened file leaves the text empty, which fails to parse and so throws below.
    document.Parse(text.str().c_str());
    // Requiring an object lets callers index members without further type checks.
    if (document.HasParseError() || !document.IsObject()) {
        throw std::runtime_error("cannot parse " + name);
    }
    return document;
}

// Reads two hex digits at a time, so "ff00" gives {0xFF, 0x00}; a trailing odd digit is dropped,
// and a pair that is not hex makes stoul throw.
std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// sizes points into the manifest that forEachInput holds, so it is valid only during the visit
// call.
struct VectorInput {
    std::string name;
    std::vector<uint8_t> data;
    const rapidjson::Value& sizes;  // the manifest's "inputs" entry
};

// Calls visit for every input of the manifest.
template <typename Visit>
void forEachInput(Visit visit) {
    // The manifest must outlive each visit because VectorInput::sizes refers into it.
    const rapidjson::Document manifest = loadJson("MANIFEST.json");
    for (const auto& input : manifest["inputs"].GetObject()) {
        const std::string name = input.name.GetString();
        SCOPED_TRACE(name);
        // Each manifest name has its raw input in name.bin beside the blocks.
        const std::vector<uint8_t> data = readFile(kVectorDir + "/" + name + ".bin");
        // ASSERT_EQ returns from forEachInput, so a size mismatch also skips every later input.
        ASSERT_EQ(data.size(), input.value["size"].GetUint());
        visit(VectorInput{name, data, input.value});
    }
}

// GTEST_SKIP returns from the enclosing function, so the macro only skips when written directly in
// a test body.
#define SKIP_WITHOUT_VECTORS() \
    if (vectorsMissing()) GTEST_SKIP() << "FastLZ vectors not found in " << kVectorDir

TEST(FastlzVectors, ReferenceBlocksDecodeToTheirInputs) {
    SKIP_WITHOUT_VECTORS();
    forEachInput([](const VectorInput& input) {
        for (const char* suffix : {".l1", ".l2", ".auto"}) {
            SCOPED_TRACE(suffix);
            const std::vector<uint8_t> block = readFile(kVectorDir + "/" + input.name + suffix);
            // The buffer is exactly the input size, so a block claiming more output is refused
            // instead of decoded.
            const Decoded decoded = decodeBlock(block, input.data.size());
            EXPECT_EQ(decoded.result, int(input.data.size()));
            EXPECT_TRUE(decoded.output == input.data);
        }
    });
}

TEST(FastlzVectors, EdgeCasesGiveTheExpectedResult) {
    SKIP_WITHOUT_VECTORS();
    const rapidjson::Document edgeCases = loadJson("edge_cases.json");
    for (const auto& edgeCase : edgeCases["cases"].GetArray()) {
        SCOPED_TRACE(edgeCase["name"].GetString());
        const Decoded decoded = decodeBlock(fromHex(edgeCase["block_hex"].GetString()), edgeCase["max_out"].GetUint());
        const std::string expected = edgeCase["expected"].GetString();
        // An "ok-or-error" case that is refused passes, while one that decodes is checked like
        // "ok".
        if (expected == "error" || (expected == "ok-or-error" && decoded.result == 0)) {
            EXPECT_EQ(decoded.result, 0);
            continue;
        }
        // Any other expected value fails with the text shown.
        ASSERT_TRUE(expected == "ok" || expected == "ok-or-error") << expected;
        EXPECT_EQ(decoded.result, edgeCase["output_size"].GetInt());
        EXPECT_EQ(sha256Hex(decoded.output), edgeCase["output_sha256"].GetString());
        if (edgeCase.HasMember("output_hex")) {
            EXPECT_TRUE(decoded.output == fromHex(edgeCase["output_hex"].GetString()));
        }
    }
}

// Our blocks round-trip, carry the level bits, and are at most 5% larger than
// the reference compressor's at the same level.
TEST(FastlzVectors, OwnBlocksAreWithinFivePercentOfReference) {
    SKIP_WITHOUT_VECTORS();
    forEachInput([](const VectorInput& input) {
        const struct {
            int level;
            const char* sizeKey;
            int expectedLevel;
        } runs[] = {{1, "l1_size", 1}, {2, "l2_size", 2}, {0, "auto_size", input.sizes["auto_level"].GetInt()}};
        for (const auto& run : runs) {
            SCOPED_TRACE(run.sizeKey);
            const std::vector<uint8_t> block = encodeBlock(run.level, input.data);
            ASSERT_FALSE(block.empty());
            // The top three bits of the first byte hold the level minus one, so a level 2 block
            // starts with a byte from 0x20 to 0x3F.
            EXPECT_EQ(block[0] >> 5, run.expectedLevel - 1);
            // Integer form of "at most 5% larger": a 1000-byte reference allows up to 1050 bytes,
            // since 1050 × 100 ≤ 1000 × 105.
            EXPECT_LE(block.size() * 100, input.sizes[run.sizeKey].GetUint64() * 105)
                << "ours " << block.size() << ", reference " << input.sizes[run.sizeKey].GetUint64();
            // Decoding into a buffer exactly the input's size also checks that the block claims no
            // more output than the input.
            EXPECT_TRUE(decodeBlock(block, input.data.size()).output == input.data);
        }
    });
}

}  // namespace
