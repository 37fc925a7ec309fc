// Package bytes as written: the worked layouts of records, values and whole files, and how a
// write that cannot complete leaves the target.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "package/cereal_config.h"
#include "package/svd_package.h"
#include "support/file_size_limit.h"
#include "svd_test_files.h"

namespace {

// Writes to a fresh temporary directory and reads the bytes back before that directory goes away.
Bytes writtenBytes(SVDPackage& package) {
    TempDir dir;
    package.serializeToFile(dir.file("out.svd"));
    return readBytes(dir.file("out.svd"));
}

// The bytes of one record, without the package's counts around it.
Bytes recordBytes(const SVDElement& element) {
    SVDPackage package;
    package.elements.push_back(element);
    Bytes bytes = writtenBytes(package);
    // Drops the 4-byte element count in front and the 4-byte animation count at the end; with one
    // element and no animations, both are fixed values.
    return Bytes(bytes.begin() + 4, bytes.end() - 4);
}

// Resets all eleven style values; each reset property is then expected as just the two bytes 0x02,
// 0x01, which keeps the worked layouts short.
void clearStyleValues(SVGStyleProperties& style) {
    style.fill.value.reset();
    style.fillOpacity.value.reset();
    style.stroke.value.reset();
    style.strokeLineCap.value.reset();
    style.strokeLineJoin.value.reset();
    style.strokeMiterLimit.value.reset();
    style.strokeOpacity.value.reset();
    style.strokeWidth.value.reset();
    style.opacity.value.reset();
    style.stopColor.value.reset();
    style.stopOpacity.value.reset();
}

// The 74 bytes a default style writes. In a record they start at offset 84, right after the fixed
// part, so such a record is 84 + 74 + 8 = 166 bytes.
const Bytes kInitialStyle = {
    0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,  // fill: black
    0x02, 0x00, 0x00, 0x00, 0x80, 0x3F,                                // fill-opacity 1
    0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,  // stroke: none
    0x02, 0x00, 0x00,                                                  // butt
    0x02, 0x00, 0x00,                                                  // miter
    0x02, 0x00, 0x00, 0x00, 0x80, 0x40,                                // miter limit 4
    0x02, 0x00, 0x00, 0x00, 0x80, 0x3F,                                // stroke-opacity 1
    0x02, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,        // stroke-width 1
    0x02, 0x00, 0x00, 0x00, 0x80, 0x3F,                                // opacity 1
    0x02, 0x00, 0x00, 0x00, 0x00, 0xFF,                                // stop-color black
    0x02, 0x00, 0x00, 0x00, 0x80, 0x3F,                                // stop-opacity 1
};

TEST(PackageFormatTest, EmptyPackageIsTwoZeroCounts) {
    SVDPackage package;
    // Zero elements and zero animations: two 4-byte counts.
    EXPECT_EQ(writtenBytes(package), Bytes(8, 0));
}

TEST(PackageFormatTest, FixedPartOfARecord) {
    SVDElement element;
    element.flag = true;
    element.childCount = 0x01020304;
    element.type = 9;
    element.lengths[0] = {1.5f, SVGLength::Percent};
    element.lengths[5] = {-2.0f, SVGLength::Pc};
    element.values = {1, 0, 0, 1, 10, 20, 0};
    element.enums = {1, 2};
    clearStyleValues(element.style);

    // The flag byte, then childCount 0x01020304 written low byte first, then type 9.
    Bytes expected = {0x01, 0x04, 0x03, 0x02, 0x01, 0x09};
    appendFloat(expected, 1.5f);
    appendU32(expected, 1);
    // lengths[1] to [4] stay zero, eight bytes each: a float and a 4-byte unit.
    expected.resize(expected.size() + 4 * 8, 0);
    appendFloat(expected, -2.0f);
    appendU32(expected, 9);
    for (float value : element.values)
        appendFloat(expected, value);
    appendBytes(expected, {0x01, 0x02});
    // 6 header bytes + 6 lengths × 8 + 7 values × 4 + 2 enum bytes = 84, the fixed part.
    ASSERT_EQ(expected.size(), 84u);
    for (int property = 0; property < 11; ++property)
        appendBytes(expected, {0x02, 0x01});
    appendU32(expected, 0);  // id
    appendU32(expected, 0);  // commands

    Bytes bytes = recordBytes(element);
    // 84 + 11 × 2 style bytes + 4 for the empty id + 4 for the empty command list = 114.
    EXPECT_EQ(bytes.size(), 114u);
    EXPECT_EQ(bytes, expected);
}

TEST(PackageFormatTest, InitialStyleAndSvgRecord) {
    SVDElement element;
    element.type = 11;
    Bytes bytes = recordBytes(element);
    ASSERT_EQ(bytes.size(), 166u);
    EXPECT_EQ(Bytes(bytes.begin() + 84, bytes.begin() + 158), kInitialStyle);
    EXPECT_EQ(bytes[5], 11);

    SVDPackage package;
    package.elements.push_back(element);
    Bytes file = writtenBytes(package);
    // 174 = the 4-byte element count 1 + 166 record bytes + the 4-byte animation count 0.
    EXPECT_EQ(file.size(), 174u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(Bytes(file.end() - 4, file.end()), Bytes(4, 0));
}

TEST(PackageFormatTest, PaintsIdsAndCommands) {
    SVDElement element;
    clearStyleValues(element.style);
    element.style.fill.value = SVGPaint{SVGPaint::None, SVGColor{}};
    element.style.stroke.value = SVGPaint{SVGPaint::Reference, SVGIRI{SVGIRI::Fragment, "grad"}};
    element.style.stopColor.value = SVGColor{0x11, 0x22, 0x33, 0x44};
    element.id = "p1";
    SVGPathCommand move;
    move.moveTo(1.0f, 2.0f);
    SVGPathCommand close;
    close.command = SVGPathCommand::kClose;
    element.commands = {move, close};

    // From offset 84 on come the style, then the id, then the commands.
    Bytes expected = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF};  // fill none
    appendBytes(expected, {0x02, 0x01});                                                  // fill-opacity
    // A reference paint carries its IRI string as a 4-byte length followed by its characters.
    appendBytes(expected, {0x02, 0x00, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00});              // stroke: IRI
    appendU32(expected, 4);
    appendBytes(expected, {'g', 'r', 'a', 'd'});
    for (int i = 0; i < 6; ++i)
        appendBytes(expected, {0x02, 0x01});                      // caps to opacity
    appendBytes(expected, {0x02, 0x00, 0x11, 0x22, 0x33, 0x44});  // stop-color
    appendBytes(expected, {0x02, 0x01});                          // stop-opacity
    // The id "p1": length 2, then its bytes.
    appendU32(expected, 2);
    appendBytes(expected, {'p', '1'});
    // Two commands: the move as 0x01 with two float arguments, and the close as 0x0A with an empty
    // argument list.
    appendU32(expected, 2);
    appendBytes(expected, {0x01});
    appendU32(expected, 2);
    appendFloat(expected, 1.0f);
    appendFloat(expected, 2.0f);
    appendBytes(expected, {0x0A});
    appendU32(expected, 0);

    Bytes bytes = recordBytes(element);
    EXPECT_EQ(Bytes(bytes.begin() + 84, bytes.end()), expected);
}

TEST(PackageFormatTest, AnimationRecords) {
    SVDPackage package;
    package.animations.emplace_back();
    ASVDElement animator;
    animator.type = 14;
    animator.name = "a";
    animator.enums = {1, 2, 3, 4};
    animator.ints = {-1, 0x10, 0x200};
    animator.values = {SVGAnimaValue{0.5f}, SVGAnimaValue{7}, SVGAnimaValue{SVGColor{1, 2, 3, 4}}};
    package.animations.push_back(animator);
    package.animations.emplace_back();
    package.animations.back().values[0] = std::vector<SVGPathCommand>(1);

    // No elements, then three animation records.
    Bytes expected = {0, 0, 0, 0, 3, 0, 0, 0};
    // 25 zero bytes, three 8-byte values, then a 4-byte zero: 25 + 24 + 4 = 53.
    Bytes fresh(4 + 1 + 4 + 4 + 12, 0);  // a fresh record: 53 bytes, all zero
    for (int i = 0; i < 3; ++i)
        appendBytes(fresh, {0, 0, 0, 0, 0, 0, 0, 0});
    appendU32(fresh, 0);
    ASSERT_EQ(fresh.size(), 53u);
    expected.insert(expected.end(), fresh.begin(), fresh.end());
    // Four zero bytes, type 14, the name "a" as a 4-byte length and one byte, then the four enum
    // bytes.
    appendBytes(expected, {0, 0, 0, 0, 14, 1, 0, 0, 0, 'a', 1, 2, 3, 4});
    // ints take 4 bytes each, so -1 comes out as 0xFFFFFFFF.
    appendU32(expected, 0xFFFFFFFF);
    appendU32(expected, 0x10);
    appendU32(expected, 0x200);
    // Each value is a 4-byte index of its kind followed by its content: 0 with a float, 1 with a
    // 4-byte integer, 2 with four color bytes.
    appendU32(expected, 0);
    appendFloat(expected, 0.5f);
    appendU32(expected, 1);
    appendU32(expected, 7);
    appendU32(expected, 2);
    appendBytes(expected, {1, 2, 3, 4});
    appendU32(expected, 0);
    expected.resize(expected.size() + 4 + 1 + 4 + 4 + 12, 0);  // the third record
    appendU32(expected, 3);                                    // one empty command list entry
    appendU32(expected, 1);
    // The one default command is a zero command byte and a zero 4-byte argument count; the two
    // values after it are index 0 with float 0.
    appendBytes(expected, {0, 0, 0, 0, 0});
    for (int i = 0; i < 2; ++i)
        appendBytes(expected, {0, 0, 0, 0, 0, 0, 0, 0});
    appendU32(expected, 0);

    EXPECT_EQ(writtenBytes(package), expected);
}

// The writer gathers values into blocks; its bytes are those cereal's archive writes value by
// value, also where values, strings and argument lists run across the end of a block.
TEST(PackageFormatTest, SameBytesAsCerealValueByValue) {
    SVDPackage package;
    SVDElement element;
    element.flag = true;
    element.childCount = 2;
    element.lengths[1] = {3.0f, SVGLength::Px};
    element.values = {1, 2, 3, 4, 5, 6, 7};
    element.enums = {1, 2};
    element.style.stroke.setValue(SVGPaint{SVGPaint::Reference, SVGIRI{SVGIRI::Fragment, "gradient"}});
    element.style.opacity.setInherit();
    SVGPathCommand cubic;
    cubic.cubicTo(1, 2, 3, 4, 5, 6);
    // Long command lists, together with a 5000-byte id and a 3000-float argument list below, make
    // values, strings and argument lists run across the writer's block ends.
    element.commands.assign(300, cubic);
    for (int i = 0; i < 40; ++i) {
        element.id = "p" + std::to_string(i);
        package.elements.push_back(element);
    }
    element.id.assign(5000, 'i');
    element.commands = {SVGPathCommand{SVGPathCommand::kLineTo, std::vector<float>(3000, 0.5f)}};
    package.elements.push_back(element);
    ASVDElement animation;
    animation.name = "fillColor";
    animation.ints = {-1, 2, 3};
    animation.values = {
        SVGAnimaValue{std::vector<SVGPathCommand>(2, cubic)}, SVGAnimaValue{7}, SVGAnimaValue{SVGColor{1, 2, 3, 4}}};
    package.animations.assign(200, animation);

    std::ostringstream stream;
    {
        cereal::BinaryOutputArchive archive(stream);
        archive(package);
    }
    const std::string valueByValue = stream.str();
    // Keeps the reference large: over 10 × 4096 bytes.
    ASSERT_GT(valueByValue.size(), 10u * 4096);
    EXPECT_EQ(writtenBytes(package), Bytes(valueByValue.begin(), valueByValue.end()));
}

TEST(PackageFormatTest, FailedWriteLeavesNoFile) {
    TempDir dir;
    SVDPackage package;
    package.elements.emplace_back();
    // The first write already fails; the expected message counts 4 bytes asked for and none
    // written.
    try {
        package.serializeToFile(dir.file("missing/out.svd"));
        FAIL() << "no error for a directory that does not exist";
    } catch (const cereal::Exception& error) {
        EXPECT_STREQ(error.what(), "Failed to write 4 bytes to output stream! Wrote 0");
    }

    // A directory in the way of the target: it stays, and no temporary file remains.
    std::filesystem::create_directory(dir.file("taken.svd"));
    // A directory standing in the target's place makes the write throw.
    EXPECT_THROW(package.serializeToFile(dir.file("taken.svd")), cereal::Exception);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.svd")));
    // The directory is the only entry left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A disk that fills up part way (here a file size limit): the message counts the package's bytes
// and those written; neither a new target nor an old one is touched.
TEST(PackageFormatTest, ShortWriteIsReportedAndLeavesTargets) {
    TempDir dir;
    const std::string existing = dir.write("old.svd", "old content");
    SVDPackage package;
    package.elements.resize(3);  // 4 + 3 * 166 + 4 bytes

    std::vector<std::string> messages;
    {
        // The writes must be cut off at 100 bytes; the ASSERT on active() stops the test when the
        // limit is not in force.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        for (const std::string& target : {dir.file("new.svd"), existing}) {
            try {
                package.serializeToFile(target);
            } catch (const cereal::Exception& error) {
                messages.push_back(error.what());
            }
        }
    }

    // 506 = 4 + 3 × 166 + 4, the whole package, and 100 is where the limit stopped the write; both
    // targets give the same message.
    EXPECT_EQ(messages, std::vector<std::string>(2, "Failed to write 506 bytes to output stream! Wrote 100"));
    // The old file still holds its own 11 bytes.
    EXPECT_EQ(readBytes(existing), Bytes({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'}));
    // Only old.svd remains: no new.svd and no leftover temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PackageFormatTest, ReplacesTargetWithPlainFileMode) {
    TempDir dir;
    // A name at the length limit of a directory entry.
    const std::string target = dir.write(std::string(251, 'n') + ".svd", "old content");
    SVDPackage package;
    package.serializeToFile(target);
    // The empty package's 8 zero bytes have replaced the old content, and no second entry is left
    // in the directory.
    EXPECT_EQ(readBytes(target), Bytes(8, 0));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // umask can only be read by setting it, so the old mask is put back at once.
    mode_t mask = umask(0);
    umask(mask);
    struct stat status;
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    // The file gets the plain creation mode: with a mask of 022, 0666 & ~022 = 0644.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

}  // namespace
