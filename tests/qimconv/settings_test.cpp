// png-config.json: per-file entries, then "global", then the command-line values; how each
// table stores its integers; byte-order mark, empty and malformed files, duplicate members.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "qim_conversion.h"
#include "qim_factor.h"

namespace {

// One parameterised case: the png-config.json text to write, the image whose name is looked up,
// the values set as if from the command line, and the values decodeFromFile must leave behind.
struct SettingsCase {
    const char* name;
    std::optional<std::string> config;  // no file when empty
    const char* file;                   // icon.png or other.png
    QimSettings commandLine;
    QimSettings expected;
};

class ConfigLookup : public ::testing::TestWithParam<SettingsCase> {};

// loadConfig runs before the command-line fields are set, so the expected values show that
// decodeFromFile applies any matching table entry over them. For example,
// TiledZeroBeatsCommandLine starts with tiled true and ends with it false.
TEST_P(ConfigLookup, GivesTheSettingsOfTheDecodedFile) {
    const SettingsCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(writePngFile(dir.file(c.file), TestImage(2, 2, 0xFF204060)));
    // std::nullopt writes no file at all, while the EmptyFile case writes a file of zero bytes;
    // both must keep the command-line values.
    if (c.config) {
        ASSERT_TRUE(writeBytes(dir.file("png-config.json"), *c.config));
    }

    QimFactor factor;
    // This is called even when no file exists (NoFile), so a missing, empty or unparsable config
    // must not stop the decode that follows.
    factor.loadConfig(dir.file("png-config.json").c_str());
    factor.format = uint8_t(c.commandLine.format);
    factor.compress = c.commandLine.compress;
    factor.tiled = c.commandLine.tiled;
    ASSERT_TRUE(factor.decodeFromFile(dir.file(c.file)));
    EXPECT_EQ(factor.format, c.expected.format);
    EXPECT_EQ(factor.compress, c.expected.compress);
    EXPECT_EQ(factor.tiled, c.expected.tiled);
}

// kOff and kCommandLine differ in every field, so each case shows which of the three values the
// config changed.
const QimSettings kOff{0, false, false};
const QimSettings kCommandLine{2, true, true};

// The case list pins down several rules. Compress 1 is on and 2 is off. Tiled 2 is on and 0 is
// off. 257 comes out as format 1, since only its low byte survives (257 = 256 + 1). A file's own
// entry beats "global", and the first of two duplicate members wins. A leading byte-order mark is
// skipped. Names must match exactly in case. Malformed JSON, a non-object root, unknown root
// members and non-integer values all leave the command-line values.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ConfigLookup,
    ::testing::Values(
        SettingsCase{
            "CompressTwoIsOff", R"({"compress": {"icon.png": 2}})", "icon.png", kCommandLine, {2, false, true}},
        SettingsCase{"CompressOneIsOn", R"({"compress": {"icon.png": 1}})", "icon.png", kOff, {0, true, false}},
        SettingsCase{"GlobalCompress", R"({"compress": {"global": 1}})", "other.png", kOff, {0, true, false}},
        SettingsCase{"TiledTwoIsOn", R"({"tiled": {"icon.png": 2}})", "icon.png", kOff, {0, false, true}},
        SettingsCase{
            "TiledZeroBeatsCommandLine", R"({"tiled": {"global": 0}})", "icon.png", kCommandLine, {2, true, false}},
        SettingsCase{"GlobalFormat257IsOne", R"({"format": {"global": 257}})", "other.png", kOff, {1, false, false}},
        SettingsCase{
            "OwnFormatBeatsGlobal", R"({"format": {"icon.png": 5, "global": 1}})", "icon.png", kOff, {5, false, false}},
        SettingsCase{"GlobalFormatForOthers",
                     R"({"format": {"icon.png": 5, "global": 1}})",
                     "other.png",
                     kOff,
                     {1, false, false}},
        SettingsCase{"EachTableOnItsOwn",
                     R"({"format": {"icon.png": 3}, "compress": {"global": 1}, "tiled": {"other.png": 1}})",
                     "icon.png",
                     kOff,
                     {3, true, false}},
        SettingsCase{
            "FirstDuplicateWins", R"({"format": {"icon.png": 6, "icon.png": 2}})", "icon.png", kOff, {6, false, false}},
        SettingsCase{
            "ByteOrderMark", "\xEF\xBB\xBF{\"format\": {\"icon.png\": 3}}", "icon.png", kOff, {3, false, false}},
        SettingsCase{"NamesAreCaseSensitive",
                     R"({"format": {"ICON.png": 5, "icon.PNG": 5}})",
                     "icon.png",
                     kCommandLine,
                     kCommandLine},
        SettingsCase{"OtherRootMembersIgnored",
                     R"({"formats": {"icon.png": 5}, "format": {"other.png": 3}})",
                     "icon.png",
                     kCommandLine,
                     kCommandLine},
        SettingsCase{"WhitespaceOnly", std::string(" \n\t\r\n "), "icon.png", kCommandLine, kCommandLine},
        SettingsCase{"EmptyFile", std::string(), "icon.png", kCommandLine, kCommandLine},
        SettingsCase{"TrailingComma", R"({"format": {"icon.png": 5},})", "icon.png", kCommandLine, kCommandLine},
        SettingsCase{"Comment", "// settings\n{\"format\": {\"icon.png\": 5}}", "icon.png", kCommandLine, kCommandLine},
        SettingsCase{"NoFile", std::nullopt, "icon.png", kCommandLine, kCommandLine},
        SettingsCase{"RootNotAnObject", R"([{"format": {"icon.png": 5}}])", "icon.png", kCommandLine, kCommandLine},
        SettingsCase{"ValuesNotIntegers",
                     R"({"format": {"icon.png": "5"}, "compress": [1], "tiled": {"icon.png": null}})",
                     "icon.png",
                     kCommandLine,
                     kCommandLine}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// A directory at the config path behaves like a missing file: decoding still succeeds and the
// format set afterwards is kept.
TEST(ConfigFile, ThatIsADirectoryCountsAsUnreadable) {
    TempDir dir;
    ASSERT_TRUE(writePngFile(dir.file("icon.png"), TestImage(2, 2, 0xFF204060)));
    std::filesystem::create_directory(dir.file("png-config.json"));
    QimFactor factor;
    factor.loadConfig(dir.file("png-config.json").c_str());
    factor.format = 2;
    ASSERT_TRUE(factor.decodeFromFile(dir.file("icon.png")));
    EXPECT_EQ(factor.format, 2);
}

// The tables loaded once outlive reset(). reset() only returns format to 0, and the next file,
// other.png, then gets the "global" value 2.
TEST(ConfigTables, SurviveResetAndServeEveryFile) {
    TempDir dir;
    ASSERT_TRUE(writePngFile(dir.file("icon.png"), TestImage(2, 2, 0xFF204060)));
    ASSERT_TRUE(writePngFile(dir.file("other.png"), TestImage(2, 2, 0xFF204060)));
    ASSERT_TRUE(writeBytes(dir.file("png-config.json"), R"({"format": {"icon.png": 5, "global": 2}})"));
    QimFactor factor;
    factor.loadConfig(dir.file("png-config.json").c_str());
    ASSERT_TRUE(factor.decodeFromFile(dir.file("icon.png")));
    EXPECT_EQ(factor.format, 5);
    factor.reset();
    EXPECT_EQ(factor.format, 0);
    ASSERT_TRUE(factor.decodeFromFile(dir.file("other.png")));
    EXPECT_EQ(factor.format, 2);
}

}  // namespace
