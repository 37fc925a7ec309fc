// Number conversion: whatever road a number takes, it reads as the double from_chars makes of its
// text, rounded to float, and the cursor stops at its end.
#include "values/svg_attribute_parser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "svd_test_files.h"

namespace {

namespace fs = std::filesystem;

// The reference conversion; false when from_chars does not take the whole text without error
// (such texts are left to the cases of the attribute parser tests).
bool referenceValue(std::string_view text, float& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double number = 0.0;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = static_cast<float>(number);
    return true;
}

uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Reads the number at the start of `text` and checks it against the reference; false when the
// reference does not apply.
bool expectSameAsReference(const std::string& text) {
    float expected = 0.0f;
    if (!referenceValue(text, expected)) return false;
    const char* cursor = text.c_str();
    float value = 0.0f;
    EXPECT_TRUE(SVGAttributeParser::readNumber(cursor, value)) << text;
    EXPECT_EQ(cursor, text.c_str() + text.size()) << text;
    EXPECT_EQ(bitsOf(value), bitsOf(expected)) << text << ": " << value << " instead of " << expected;
    return true;
}

// Random decimals around every limit of the short road: digit counts on both sides of 15,
// leading and trailing zeros, powers on both sides of 22, both signs, both exponent letters.
std::string randomDecimal(std::mt19937& random) {
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + (pick(0, 3) == 0 ? 0 : pick(0, 9)));
        return text;
    };
    static constexpr const char* kSigns[] = {"", "", "-", "+"};
    std::string text = kSigns[pick(0, 3)];
    text += digits(pick(0, 18));
    if (pick(0, 2) != 0) text += "." + digits(pick(0, 18));
    if (pick(0, 2) == 0) {
        text += pick(0, 1) ? 'e' : 'E';
        text += kSigns[pick(0, 3)];
        text += std::to_string(pick(0, 45));
    }
    return text;
}

TEST(NumberParsing, GeneratedDecimalsMatchTheReference) {
    std::mt19937 random(20261213);
    for (int i = 0; i < 300000; ++i) {
        const std::string text = randomDecimal(random);
        // Only a text without a digit before its exponent is no number for the reference.
        const bool hasDigit = text.find_first_of("0123456789") < text.find_first_of("eE");
        EXPECT_EQ(expectSameAsReference(text), hasDigit) << text;
    }
}

// A value halfway between two floats rounds to the even one only when the double in between is
// exact: integers that are such midpoints, written with a fraction or a negative exponent so that
// a division takes part.
TEST(NumberParsing, FloatMidpointsMatchTheReference) {
    std::mt19937 random(42);
    for (int i = 0; i < 20000; ++i) {
        const int shift = std::uniform_int_distribution<int>(1, 16)(random);
        const uint64_t odd = std::uniform_int_distribution<uint64_t>(1u << 23, (1u << 24) - 1)(random) * 2 + 1;
        const std::string midpoint = std::to_string(odd << (shift - 1));
        const std::string zeros(static_cast<size_t>(std::uniform_int_distribution<int>(1, 2)(random)), '0');
        EXPECT_TRUE(expectSameAsReference(midpoint + "." + zeros));
        EXPECT_TRUE(expectSameAsReference(midpoint + zeros + "e-" + std::to_string(zeros.size())));
    }
}

TEST(NumberParsing, LimitsOfTheShortRoadMatchTheReference) {
    for (const char* text : {"999999999999999",
                             "9999999999999999",
                             "123456789012345e22",
                             "123456789012345e23",
                             "1e-22",
                             "1e-23",
                             "0.000000000000000000000001",
                             "-0",
                             "-0.0e-30",
                             "0e400",
                             "9007199254740993",
                             "0.1",
                             "0.3",
                             "3.4028235e38",
                             "1.17549435e-38",
                             "1.4e-45",
                             "7.006492e-46",
                             "16777217",
                             "33554435",
                             "0.000000059604645",
                             "000000000000000000001.5"}) {
        EXPECT_TRUE(expectSameAsReference(text)) << text;
    }
}

// The path reader takes what readPlainDecimal returns without any other test, and sends the rest
// through readNumber only where a number starts: so it must take plain decimals of 1 to 15 digits
// alone, stopping where they end, and leave everything else, a letter included.
TEST(NumberParsing, PlainDecimalsAreTakenAndEverythingElseLeft) {
    const struct {
        const char* text;
        size_t length;  // of the number taken; 0 when it is left
    } cases[] = {
        {"1.5 2", 3},
        {"-0", 2},
        {"+.5", 3},
        {"5.,", 2},
        {"1.5.5", 3},
        {"123456789012345", 15},
        {"0.00000000000001", 16},
        {"-12.5-3", 5},
        {"7px", 1},
        {"1234567890123456", 0},
        {"0.000000000000001", 0},
        {"00000000000000001", 0},
        {"1e5", 0},
        {"2.5E-1", 0},
        {"3em", 0},
        {"4ex", 0},
        {"-", 0},
        {".", 0},
        {"+.", 0},
        {"e", 0},
        {"", 0},
        {"x1", 0},
    };
    for (const auto& c : cases) {
        float value = -7.0f;
        const char* end = SVGAttributeParser::readPlainDecimal(c.text, value);
        if (c.length == 0) {
            EXPECT_EQ(end, nullptr) << c.text;
            EXPECT_EQ(value, -7.0f) << c.text;
            continue;
        }
        ASSERT_NE(end, nullptr) << c.text;
        EXPECT_EQ(end, c.text + c.length) << c.text;
        float expected = 0.0f;
        ASSERT_TRUE(referenceValue(std::string_view(c.text, c.length), expected)) << c.text;
        EXPECT_EQ(bitsOf(value), bitsOf(expected)) << c.text;
    }
}

// Every number of every corpus document: each place where a number starts, and the text it reads.
TEST(NumberParsing, CorpusNumbersMatchTheReference) {
    const fs::path corpus(CORPUS_DIR);
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "corpus not found at " << corpus;
    size_t compared = 0;
    for (const auto& [folder, extension] :
         {std::pair{"svg", ".svg"}, std::pair{"vd", ".xml"}, std::pair{"avd", ".xml"}}) {
        if (!fs::is_directory(corpus / folder)) continue;
        for (const fs::path& path : corpusFiles(corpus / folder, extension)) {
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const char* p = text.c_str(); *p != '\0';) {
                const char* cursor = p;
                float value = 0.0f;
                if (!SVGAttributeParser::readNumber(cursor, value)) {
                    ++p;
                    continue;
                }
                if (expectSameAsReference(std::string(p, cursor))) ++compared;
                p = cursor;
            }
        }
    }
    EXPECT_GT(compared, 100000u);
}

}  // namespace
