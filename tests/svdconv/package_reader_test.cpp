// Reading packages back: round trips of every stored field, files that end early, damaged
// counts and choice indexes, and the reader's error messages.
#include <gtest/gtest.h>

#include "package/cereal_config.h"
#include "package/svd_package.h"
#include "svd_test_files.h"

namespace {

SVGPathCommand arcCommand() {
    SVGPathCommand arc;
    arc.arcTo(5, 6, 30, 1, 0, 7, 8);
    return arc;
}

// A record with every slot and every kind of property value in use.
SVDElement richRecord() {
    SVDElement element;
    element.flag = true;
    element.childCount = 3;
    element.type = 6;
    element.id = "shape-1";
    element.style.color.setValue(SVGColor{9, 9, 9, 9});
    element.style.fillRule.setValue(tavix::gfx::Path::FillRule::EvenOdd);
    element.style.fill.setValue(SVGPaint{SVGPaint::Reference, SVGIRI{SVGIRI::Other, "url(x)"}});
    element.style.stroke.setValue(SVGPaint{SVGPaint::Color, SVGColor{1, 2, 3, 4}});
    element.style.strokeLineCap.setValue(tavix::gfx::Style::StrokeCap::Round);
    element.style.strokeLineJoin.setValue(tavix::gfx::Style::StrokeJoin::Bevel);
    element.style.strokeWidth.setValue(SVGLength{2.5f, SVGLength::Mm});
    element.style.opacity.setInherit();
    element.style.stopOpacity.value.reset();
    element.lengths[3] = {4.0f, SVGLength::Em};
    element.values = {1, 2, 3, 4, 5, 6, 7};
    element.enums = {1, 0};
    SVGPathCommand move;
    move.moveTo(1, 2);
    // More arguments than any command of this system has: only another writer makes them.
    SVGPathCommand long_{SVGPathCommand::kLineTo, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    element.commands = {move, arcCommand(), long_};
    return element;
}

ASVDElement richAnimation() {
    ASVDElement animation;
    animation.childCount = 1;
    animation.type = 14;
    animation.name = "pathData";
    animation.enums = {9, 1, 4, 2};
    animation.ints = {-1, 100, 300};
    animation.values = {SVGAnimaValue{std::vector<SVGPathCommand>{arcCommand()}},
                        SVGAnimaValue{3},
                        SVGAnimaValue{SVGColor{5, 6, 7, 8}}};
    animation.commands = {arcCommand()};
    return animation;
}

SVDPackage readPackage(const std::string& path) {
    SVDPackage package;
    package.serializeFromFile(path);
    return package;
}

std::string readError(const std::string& path) {
    try {
        readPackage(path);
    } catch (const cereal::Exception& error) {
        return error.what();
    }
    return "no error";
}

// Elements count 0, then one animation record whose first value has the given choice index.
Bytes animationWithIndex(uint32_t index) {
    Bytes bytes(4, 0);
    appendU32(bytes, 1);
    appendBytes(bytes, {0, 0, 0, 0, 14, 0, 0, 0, 0});
    bytes.resize(bytes.size() + 4 + 12, 0);
    appendU32(bytes, index);
    appendU32(bytes, 0);
    bytes.resize(bytes.size() + 2 * 8 + 4, 0);
    return bytes;
}

TEST(PackageReaderTest, RoundTripKeepsEveryStoredField) {
    TempDir dir;
    SVDPackage written;
    written.elements = {richRecord(), SVDElement{}};
    written.animations = {richAnimation(), ASVDElement{}};
    written.serializeToFile(dir.file("a.asvd"));

    SVDPackage read = readPackage(dir.file("a.asvd"));
    EXPECT_EQ(read.elements, written.elements);
    EXPECT_EQ(read.animations, written.animations);
    // Not stored: back to the initial values.
    EXPECT_EQ(read.elements[0].style.color, SVDElement{}.style.color);
    EXPECT_EQ(read.elements[0].style.fillRule, SVDElement{}.style.fillRule);
}

// In memory the package has the file's bytes and reads back from them the same way.
TEST(PackageReaderTest, BytesInMemoryAreTheFileBytes) {
    TempDir dir;
    SVDPackage written;
    written.elements = {richRecord(), SVDElement{}};
    written.animations = {richAnimation()};
    written.serializeToFile(dir.file("a.asvd"));
    const std::vector<uint8_t> bytes = written.serializeToBytes();
    EXPECT_EQ(bytes, readBytes(dir.file("a.asvd")));

    SVDPackage read;
    read.serializeFromBytes(bytes.data(), bytes.size());
    EXPECT_EQ(read.elements, written.elements);
    EXPECT_EQ(read.animations, written.animations);
    // A cut list is refused as from a file.
    EXPECT_THROW(read.serializeFromBytes(bytes.data(), 12), cereal::Exception);
}

TEST(PackageReaderTest, SmallestFiles) {
    TempDir dir;
    EXPECT_EQ(readError(dir.file("missing.svd")), "Failed to read file");
    EXPECT_EQ(readError(dir.write("empty.svd", "")), "Failed to read file");
    EXPECT_EQ(readError(dir.path()), "Failed to read file");

    SVDPackage package;
    package.elements.resize(2);
    package.animations.resize(1);
    package.serializeFromFile(dir.write("four.svd", Bytes(4, 0)));
    EXPECT_TRUE(package.elements.empty());
    EXPECT_TRUE(package.animations.empty());
}

TEST(PackageReaderTest, FileEndingInsideTheElementList) {
    TempDir dir;
    SVDPackage written;
    written.elements.resize(3);
    for (SVDElement& element : written.elements)
        element.type = 11;
    written.elements[1].childCount = 7;
    written.serializeToFile(dir.file("full.svd"));
    const Bytes full = readBytes(dir.file("full.svd"));
    ASSERT_EQ(full.size(), 4u + 3 * 166 + 4);

    // Cut after the fixed part of the third record: the count still fits what remains.
    SVDPackage read = readPackage(dir.write("cut.svd", Bytes(full.begin(), full.begin() + 4 + 2 * 166 + 84)));
    ASSERT_EQ(read.elements.size(), 3u);
    EXPECT_EQ(read.elements[0], written.elements[0]);
    EXPECT_EQ(read.elements[1], written.elements[1]);
    EXPECT_EQ(read.elements[2].type, 11);
    // Missing state bytes read as 0; the values stay those of a fresh record.
    EXPECT_EQ(read.elements[2].style.fill.state, PropertyState::Unset);
    EXPECT_EQ(read.elements[2].style.fill.value, SVDElement{}.style.fill.value);
    EXPECT_TRUE(read.animations.empty());

    // Cut inside the second record: three records of at least 114 bytes no longer fit.
    EXPECT_EQ(readError(dir.write("short.svd", Bytes(full.begin(), full.begin() + 4 + 166 + 100))),
              "Failed to read file");
}

TEST(PackageReaderTest, CountsTheRestCannotHold) {
    TempDir dir;
    SVDPackage written;
    written.elements.emplace_back();
    written.elements.back().id = "abcdef";
    written.elements.back().commands.resize(1);
    written.elements.back().commands[0].lineTo(1, 2);
    written.serializeToFile(dir.file("ok.svd"));
    const Bytes ok = readBytes(dir.file("ok.svd"));
    const size_t idAt = 4 + 84 + 74;

    struct Case {
        const char* name;
        size_t offset;   // where a count starts
        uint32_t count;  // replaced by this
        size_t keep;     // bytes kept (0: all)
    };
    const Case cases[] = {
        {"element count", 0, 0xFFFFFFFF, 0},
        {"element count just too big", 0, 2, 0},
        {"animation count", ok.size() - 4, 1, 0},
        {"id length", idAt, 0x7FFFFFFF, 0},
        {"id cut short", idAt, 6, idAt + 4 + 3},
        {"command count", idAt + 10, 0x10000000, 0},
        {"argument count", idAt + 15, 4, 0},  // 8 bytes of floats and 4 of count follow
    };
    for (const Case& c : cases) {
        Bytes bytes = ok;
        bytes[c.offset] = static_cast<uint8_t>(c.count);
        bytes[c.offset + 1] = static_cast<uint8_t>(c.count >> 8);
        bytes[c.offset + 2] = static_cast<uint8_t>(c.count >> 16);
        bytes[c.offset + 3] = static_cast<uint8_t>(c.count >> 24);
        if (c.keep) bytes.resize(c.keep);
        EXPECT_EQ(readError(dir.write("bad.svd", bytes)), "Failed to read file") << c.name;
    }
}

TEST(PackageReaderTest, ChoiceIndexes) {
    TempDir dir;
    EXPECT_EQ(readError(dir.write("four.asvd", animationWithIndex(4))),
              "Invalid 'index' selector when deserializing std::variant");
    EXPECT_EQ(readError(dir.write("minus.asvd", animationWithIndex(0xFFFFFFFF))),
              "Error traversing variant during load");

    SVDPackage read = readPackage(dir.write("int.asvd", animationWithIndex(1)));
    ASSERT_EQ(read.animations.size(), 1u);
    EXPECT_EQ(read.animations[0].values[0], SVGAnimaValue{0});

    // The paint choice has two alternatives.
    SVDPackage written;
    written.elements.emplace_back();
    written.serializeToFile(dir.file("paint.svd"));
    Bytes bytes = readBytes(dir.file("paint.svd"));
    bytes[4 + 84 + 3] = 2;  // fill's choice index
    EXPECT_EQ(readError(dir.write("paint.svd", bytes)), "Invalid 'index' selector when deserializing std::variant");
}

TEST(PackageReaderTest, AbsentFlagOtherThanOneMeansNoValue) {
    TempDir dir;
    SVDPackage written;
    written.elements.emplace_back();
    written.serializeToFile(dir.file("a.svd"));
    Bytes bytes = readBytes(dir.file("a.svd"));
    // fill-opacity: state, absent flag 0, float; make it a flag without value and drop the float.
    const size_t at = 4 + 84 + 11;
    bytes[at + 1] = 7;
    bytes.erase(bytes.begin() + at + 2, bytes.begin() + at + 6);
    SVDPackage read = readPackage(dir.write("b.svd", bytes));
    ASSERT_EQ(read.elements.size(), 1u);
    EXPECT_FALSE(read.elements[0].style.fillOpacity.value.has_value());
    EXPECT_EQ(read.elements[0].style.stroke, written.elements[0].style.stroke);
}

}  // namespace
