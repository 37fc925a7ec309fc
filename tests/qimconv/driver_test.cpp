// The qimconv program run as a child process: both modes of the command line, eligible
// names, output paths, setting arguments, png-config.json beside the input, and how every
// failure is reported (status, standard error, no output left behind).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>

#include "png_files.h"
#include "qim_conversion.h"
#include "qim_reader.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace fs = std::filesystem;

namespace {

// This is the tail of the refusal message, which reads "[" + input path + this text; tests search
// for it instead of the whole line.
const std::string kNotPng = "]不是合法的 png 图片";

// True when text holds number as a whole number (not as part of a longer one).
bool mentionsNumber(const std::string& text, const std::string& number) {
    // Each search starts one past the previous hit, so every occurrence is tried; for example, in
    // "code 14 and 4", searching for "4" rejects the hit inside 14 because '1' precedes it and
    // accepts the last one.
    for (std::size_t at = text.find(number); at != std::string::npos; at = text.find(number, at + 1)) {
        const std::size_t end = at + number.size();
        // The uint8_t cast keeps std::isdigit's argument non-negative for bytes of multi-byte
        // UTF-8 text such as the refusal message.
        if ((at == 0 || !std::isdigit(uint8_t(text[at - 1]))) &&
            (end == text.size() || !std::isdigit(uint8_t(text[end]))))
            return true;
    }
    return false;
}

// Each test gets its own temporary directory; a test stores tree() in before and later compares
// tree() against it, to show the program wrote nothing, or only the named files.
class Driver : public ::testing::Test {
protected:
    // Runs the program with the temporary directory (or a folder inside it) as working directory.
    ProgramRun run(const std::vector<std::string>& args, const std::string& cwd = "") {
        // An empty cwd means the temporary directory itself; otherwise the folder is taken
        // relative to it.
        return runProgram(QIMCONV_EXE, args, cwd.empty() ? dir.path().string() : dir.file(cwd));
    }

    // A small PNG at a path relative to the temporary directory; parent folders are created.
    void png(const std::string& name) {
        // Parent folders are created so that names like res/sub/e.png work; every image is 5 by 3
        // in one colour, which is why tests check a width of 5.
        fs::create_directories(fs::path(dir.file(name)).parent_path());
        ASSERT_TRUE(writePngFile(dir.file(name), TestImage(5, 3, 0xFF3366CC)));
    }

    // Writes raw bytes, used for configuration JSON, truncated PNG signatures and files that must
    // survive unchanged.
    void text(const std::string& name, const std::string& bytes) {
        fs::create_directories(fs::path(dir.file(name)).parent_path());
        ASSERT_TRUE(writeBytes(dir.file(name), bytes));
    }

    // Every entry below the temporary directory, as relative paths.
    std::set<std::string> tree() const {
        // The listing is recursive and includes directories; a set makes the comparison
        // independent of directory order.
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            names.insert(fs::relative(entry.path(), dir.path()).string());
        return names;
    }

    // Builds the expected tree after a run: the earlier snapshot plus the files the run should
    // add.
    std::set<std::string> treeWith(std::initializer_list<std::string> added) const {
        std::set<std::string> names = before;
        names.insert(added);
        return names;
    }

    // Standard error text with the temporary directory's path taken out (it may hold digits).
    std::string withoutPath(std::string text) const {
        // The temporary path is removed so that digits in it cannot satisfy mentionsNumber.
        const std::string path = dir.path().string();
        for (std::size_t at; (at = text.find(path)) != std::string::npos;)
            text.erase(at, path.size());
        return text;
    }

    QimImage qim(const std::string& name) const {
        QimImage image;
        // EXPECT rather than ASSERT: a read error is reported, but the image is still returned, so
        // the caller's own checks on it fail as well.
        const std::string error = readQimFile(dir.file(name), image);
        EXPECT_EQ(error, "") << name;
        return image;
    }

    TempDir dir;
    // Stays empty until a test fills it; treeWith depends on it.
    std::set<std::string> before;  // tree() taken by a test before running the program
};

TEST_F(Driver, WithoutArgumentsConvertsInputPngInTheWorkingDirectory) {
    png("work/input.png");
    fs::create_directory(dir.file("empty"));
    before = tree();

    // With no arguments the program looks for input.png in its working directory; in an empty
    // folder it exits with 255 and creates nothing.
    const ProgramRun missing = run({}, "empty");
    EXPECT_EQ(missing.status, 255);
    EXPECT_EQ(tree(), before);

    const ProgramRun converted = run({}, "work");
    EXPECT_EQ(converted.status, 0) << converted.err;
    // The default output is output.qim beside input.png.
    EXPECT_EQ(tree(), treeWith({"work/output.qim"}));
    EXPECT_EQ(qim("work/output.qim").width, 5u);
}

TEST_F(Driver, MissingInputWritesNothing) {
    before = tree();
    // Both modes refuse a missing input: single mode with an output argument, and batch mode with
    // a directory that does not exist.
    EXPECT_EQ(run({"absent.png", "out.qim"}).status, 255);
    EXPECT_EQ(run({"absent"}).status, 255);
    EXPECT_EQ(tree(), before);
}

TEST_F(Driver, BatchConvertsOnlyPlainPngFilesOfTheDirectory) {
    png("res/a.png");
    png("res/b.9.png");
    png("res/c.PNG");
    text("res/notes.txt", "notes\n");
    fs::create_directory(dir.file("res/d.png"));
    png("res/sub/e.png");
    text("res/c.qim", "left alone");
    before = tree();

    const ProgramRun result = run({"res"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(tree(), treeWith({"res/a.qim"}));
    // c.qim would only be overwritten if c.PNG were converted, so its unchanged text shows that it
    // was skipped.
    const std::vector<uint8_t> untouched = readBytes(dir.file("res/c.qim"));
    EXPECT_EQ(std::string(untouched.begin(), untouched.end()), "left alone");
}

TEST_F(Driver, OutputReplacesAnOldFileAndGetsTheUsualMode) {
    png("a.png");
    text("a.qim", "an older file");
    // Setting the umask to 0 and then restoring it reads the current mask without changing it.
    const mode_t mask = umask(0);
    umask(mask);
    // The output argument "a" gets .qim appended and replaces the older a.qim.
    ASSERT_EQ(run({"a.png", "a"}).status, 0);
    EXPECT_EQ(qim("a.qim").width, 5u);
    // The expected mode is 0666 minus the umask; with a mask of 022, for example, that is 0644.
    EXPECT_EQ(unsigned(fs::status(dir.file("a.qim")).permissions()), 0666u & ~unsigned(mask));
}

TEST_F(Driver, SingleInputThatIsNotPlainPngIsRejected) {
    // Single mode refuses the names that batch mode skips, plus a file named just "png" with no
    // extension.
    for (const char* name : {"icon.9.png", "photo.PNG", "notes.txt", "png"})
        png(name);
    before = tree();
    for (const char* name : {"icon.9.png", "photo.PNG", "notes.txt", "png"}) {
        const ProgramRun result = run({name, "out.qim"});
        EXPECT_EQ(result.status, 255) << name;
    }
    EXPECT_EQ(tree(), before);
}

TEST_F(Driver, SingleInputLinkIsJudgedByItsTargetAndBatchEntriesByTheirOwnNames) {
    png("logo.dat");
    png("real.png");
    fs::create_symlink("logo.dat", dir.file("logo.png"));
    fs::create_symlink("real.png", dir.file("real.dat"));
    before = tree();

    // logo.png links to logo.dat, and in single mode the link target's name decides, so it is
    // refused and nothing is written; real.dat links to real.png and converts.
    EXPECT_EQ(run({"logo.png", "a.qim"}).status, 255);
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(run({"real.dat", "b.qim"}).status, 0);
    EXPECT_EQ(tree(), treeWith({"b.qim"}));

    // b.qim is removed so that the batch run is compared with the original snapshot only.
    fs::remove(dir.file("b.qim"));
    // In batch mode the directory entries' own names decide: the links logo.png and real.png
    // convert, while logo.dat and real.dat are skipped.
    EXPECT_EQ(run({"."}).status, 0);
    EXPECT_EQ(tree(), treeWith({"logo.qim", "real.qim"}));
}

struct OutputCase {
    const char* name;
    // These arguments come after the input in/a.png; an empty list runs without an output
    // argument.
    std::vector<std::string> args;  // after the input in/a.png
    std::string written;            // relative to the working directory
};

class OutputPath : public Driver, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputPath, FollowsTheOutputArgument) {
    png("in/a.png");
    fs::create_directory(dir.file("out"));
    before = tree();
    std::vector<std::string> args = {"in/a.png"};
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "ABS" ? dir.file("out/abs.bin") : arg);
    const ProgramRun result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(tree(), treeWith({GetParam().written}));
}

// Cases traced through the rules: "result" gains .qim beside the input as in/result.qim; "out.bin"
// loses its extension; "out/" takes the input's stem; "./c" is relative to the working directory,
// giving c.qim; and with no argument the result is output.qim in the working directory.
INSTANTIATE_TEST_SUITE_P(Arguments,
                         OutputPath,
                         ::testing::Values(OutputCase{"NoOutput", {}, "output.qim"},
                                           OutputCase{"BareName", {"result"}, "in/result.qim"},
                                           OutputCase{"OtherExtension", {"out.bin"}, "in/out.qim"},
                                           OutputCase{"FolderWithSlash", {"out/"}, "out/a.qim"},
                                           OutputCase{"PathInFolder", {"out/b.png"}, "out/b.qim"},
                                           OutputCase{"DotSlashName", {"./c"}, "c.qim"},
                                           OutputCase{"AbsolutePath", {"ABS"}, "out/abs.qim"},
                                           OutputCase{"SameAsInput", {"in/a.qim"}, "in/a.qim"}),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

struct SettingArgsCase {
    std::string compress, format, tiled;
    uint8_t expectedFormat;
    bool expectedCompress;
};

class SettingArguments : public Driver, public ::testing::WithParamInterface<SettingArgsCase> {};

// Base-10 with strtol's rules; the format keeps its low 8 bits, the flags are non-zero ints.
TEST_P(SettingArguments, AreReadLikeStrtol) {
    const SettingArgsCase& c = GetParam();
    png("a.png");
    // The arguments are input, output, compress, format and tiled.
    const ProgramRun result = run({"a.png", "a.qim", c.compress, c.format, c.tiled});
    ASSERT_EQ(result.status, 0) << result.err;
    const QimImage image = qim("a.qim");
    EXPECT_EQ(image.format, c.expectedFormat);
    EXPECT_EQ(image.compressed, c.expectedCompress);
}

// Traces: "257" keeps the low 8 bits, 1, which becomes 7 when tiled is on; "-254" wraps to 2 (−254
// + 256); "2junk" and " 2" read as 2; "abc" reads as 0; the low 32 bits of 4294967296 are zero, so
// compress is off; tiled "-7" is non-zero, so few colours give format 6.
INSTANTIATE_TEST_SUITE_P(Values,
                         SettingArguments,
                         ::testing::Values(SettingArgsCase{"0", "257", "0", 1, false},
                                           SettingArgsCase{"1", "257", "1", 7, true},
                                           SettingArgsCase{"2", " 2", "0", 2, true},
                                           SettingArgsCase{"abc", "+3", "x", 3, false},
                                           SettingArgsCase{"-1", "2junk", "0", 2, true},
                                           SettingArgsCase{"0", "-254", "0", 2, false},
                                           SettingArgsCase{"4294967296", "0", "0", 0, false},
                                           SettingArgsCase{"0", "0", "-7", 6, false},
                                           SettingArgsCase{"0", "abc", "0", 0, false}),
                         [](const ::testing::TestParamInfo<SettingArgsCase>& info) {
                             // Each argument goes through testNameOf, since raw values with
                             // spaces, signs or letters may not be used in test names as they
                             // stand.
                             const SettingArgsCase& c = info.param;
                             return "Compress" + testNameOf(c.compress) + "Format" + testNameOf(c.format) + "Tiled" +
                                    testNameOf(c.tiled);
                         });

TEST_F(Driver, BatchAppliesArgumentsAndPerFileSettings) {
    png("res/a.png");
    png("res/b.png");
    png("res/c.png");
    // Per-file entries in png-config.json override the arguments: b.png loses compression, and
    // c.png gets format 2 instead of 1.
    text("res/png-config.json", R"({"compress": {"b.png": 0}, "format": {"c.png": 2}})");
    // The arguments after the folder are compress, format and tiled; the fifth is ignored in batch
    // mode.
    const ProgramRun result = run({"res", "1", "1", "0", "ignored"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(qim("res/a.qim").compressed);
    EXPECT_EQ(qim("res/a.qim").format, 1);
    EXPECT_FALSE(qim("res/b.qim").compressed);
    EXPECT_EQ(qim("res/c.qim").format, 2);
}

// Real images with their png-config.json: each eligible one converts with its own settings and
// reads back to libpng's pixels; the nine-patch image is left alone.
TEST_F(Driver, ExampleFolderConvertsWithItsSettings) {
    // The fixture folder also holds a nine-patch image and a png-config.json; only the three
    // listed files may gain outputs.
    fs::copy(fs::path(FIXTURE_DIR) / "qimconv/images", dir.file("res"));
    before = tree();
    const ProgramRun result = run({"res"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(tree(), treeWith({"res/icon.qim", "res/ramp16.qim", "res/shadow.qim"}));
    EXPECT_EQ(qim("res/shadow.qim").format, 5);
    EXPECT_EQ(qim("res/ramp16.qim").format, 2);
    EXPECT_TRUE(qim("res/ramp16.qim").compressed);
    EXPECT_EQ(qim("res/icon.qim").format, 6);  // few colours, tiled: the tiled colour table
    for (const char* name : {"icon", "ramp16", "shadow"}) {
        const std::optional<TestImage> reference = readPngFile(dir.file("res/" + std::string(name) + ".png"));
        ASSERT_TRUE(reference) << name;
        const QimImage image = qim("res/" + std::string(name) + ".qim");
        EXPECT_EQ(image.pixels, expectedPixels(reference->bgra, image.format)) << name;
    }
}

TEST_F(Driver, SingleFileReadsTheSettingsBesideTheImage) {
    png("in/a.png");
    // The settings beside the image win over both the format argument 2 and the working
    // directory's config with 5; tiled on leaves format 3 as it is.
    text("in/png-config.json", R"({"format": {"a.png": 3}, "tiled": {"global": 1}})");
    text("png-config.json", R"({"format": {"a.png": 5}})");
    ASSERT_EQ(run({"in/a.png", "a.qim", "0", "2"}).status, 0);
    EXPECT_EQ(qim("in/a.qim").format, 3);
}

TEST_F(Driver, BatchStopsAtTheFirstUndecodableFileAndKeepsEarlierOutputs) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        png(std::string("res/") + name);
    // Directory order is the file system's: pick a name for the broken file that is not listed first.
    std::string broken;
    for (char first = 'z'; first > 'e' && broken.empty(); --first) {
        const std::string name = std::string(1, first) + ".png";
        text("res/" + name, "\x89PNG\r\n\x1a\n but nothing else");
        for (const auto& entry : fs::directory_iterator(dir.file("res"))) {
            // Reaching the new file itself first means no other .png precedes it, so it cannot be
            // used.
            if (entry.path().filename() == name) break;
            if (entry.path().extension() == ".png") {
                broken = name;
                break;
            }
        }
        if (broken.empty()) fs::remove(dir.file("res/" + name));
    }
    ASSERT_FALSE(broken.empty());
    std::vector<std::string> order;
    // The test expects the program to visit entries in this same listing order.
    for (const auto& entry : fs::directory_iterator(dir.file("res")))
        order.push_back(entry.path().filename());

    const ProgramRun result = run({"res"});
    EXPECT_NE(result.status, 0);
    // The message names the broken file by its full path inside brackets.
    EXPECT_NE(result.err.find("[" + dir.file("res/" + broken) + kNotPng), std::string::npos) << result.err;
    bool reached = false;
    // Outputs must exist for exactly the entries listed before the broken file; it and everything
    // after it have none.
    for (const std::string& name : order) {
        reached = reached || name == broken;
        const std::string output = "res/" + fs::path(name).stem().string() + ".qim";
        EXPECT_EQ(fs::exists(dir.file(output)), !reached) << output;
    }
}

TEST_F(Driver, SingleFileDecodeFailureNamesTheFileOnOneLine) {
    text("bad.png", "\x89PNG\r\n\x1a\n but nothing else");
    text("bad.qim", "keep");
    before = tree();
    const ProgramRun result = run({"bad.png"});
    EXPECT_EQ(result.status, 255);
    // Exactly one newline means the failure is reported as a single line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("bad.png"), std::string::npos) << result.err;
    EXPECT_EQ(tree(), before);
    // The older bad.qim must keep its bytes, because a failed decode writes nothing.
    EXPECT_EQ(readBytes(dir.file("bad.qim")), std::vector<uint8_t>({'k', 'e', 'e', 'p'}));
}

TEST_F(Driver, FormatsWithoutPixelDataAreRefusedByName) {
    png("a.png");
    png("res/b.png");
    png("cfg/c.png");
    text("cfg/png-config.json", R"({"format": {"c.png": 4}})");
    before = tree();
    struct Refusal {
        std::vector<std::string> args;
        const char* file;
        const char* code;
    };
    // 260 keeps its low 8 bits, 4 (260 − 256); the config's format 4 for c.png overrides the
    // argument 1; and each refusal must name the file and the format code.
    for (const Refusal& r : {Refusal{{"a.png", "a.qim", "0", "4"}, "a.png", "4"},
                             Refusal{{"a.png", "a.qim", "0", "8"}, "a.png", "8"},
                             Refusal{{"a.png", "a.qim", "0", "260"}, "a.png", "4"},
                             Refusal{{"res", "0", "255"}, "b.png", "255"},
                             Refusal{{"cfg/c.png", "c.qim", "0", "1"}, "c.png", "4"},
                             Refusal{{"cfg"}, "c.png", "4"}}) {
        const ProgramRun result = run(r.args);
        EXPECT_NE(result.status, 0) << r.args[0];
        EXPECT_NE(result.err.find(r.file), std::string::npos) << result.err;
        EXPECT_TRUE(mentionsNumber(withoutPath(result.err), r.code)) << result.err;
    }
    EXPECT_EQ(tree(), before);
}

TEST_F(Driver, OutputThatCannotBeWrittenFailsByNameAndLeavesNothing) {
    png("in/a.png");
    png("res/a.png");
    text("plain", "a regular file");
    fs::create_directory(dir.file("in/taken.qim"));
    fs::create_directory(dir.file("res/a.qim"));
    before = tree();
    struct Blocked {
        std::vector<std::string> args;
        const char* named;
    };
    // plain is a regular file, so plain/x.qim cannot be created; the missing folder is not
    // created; and taken.qim and res/a.qim are directories in the way.
    for (const Blocked& b : {Blocked{{"in/a.png", "plain/x.qim"}, "x.qim"},
                             Blocked{{"in/a.png", "missing/x.qim"}, "x.qim"},
                             Blocked{{"in/a.png", "taken"}, "taken.qim"},
                             Blocked{{"res"}, "a.qim"}}) {
        const ProgramRun result = run(b.args);
        // 1 % size selects the output argument for two-argument runs and the folder for the
        // one-argument batch run.
        EXPECT_NE(result.status, 0) << b.args[1 % b.args.size()];
        EXPECT_NE(result.err.find(b.named), std::string::npos) << result.err;
    }
    EXPECT_EQ(tree(), before);
}

TEST_F(Driver, LongestFileNamesConvert) {
    // 255 bytes is the longest name a file may have; the output name is the same length.
    const std::string stem(251, 'n');
    png("res/" + stem + ".png");
    const ProgramRun result = run({"res"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::exists(dir.file("res/" + stem + ".qim")));
}

TEST_F(Driver, FifoNamedLikeAPngIsNotDecodable) {
    png("res/a.png");
    // A named pipe with a .png name must be refused with status 255 and named in the error.
    ASSERT_EQ(mkfifo(dir.file("res/b.png").c_str(), 0600), 0);
    const ProgramRun result = run({"res/b.png"});
    EXPECT_EQ(result.status, 255);
    EXPECT_NE(result.err.find("b.png"), std::string::npos) << result.err;
}

// Both options print usage containing "qimconv", exit with 0 and write nothing.
TEST_F(Driver, HelpPrintsUsageUnlessAFileHasThatName) {
    before = tree();
    for (const char* option : {"-h", "--help"}) {
        const ProgramRun result = run({option});
        EXPECT_EQ(result.status, 0) << option;
        EXPECT_NE(result.out.find("qimconv"), std::string::npos) << result.out;
    }
    EXPECT_EQ(tree(), before);
    // Once a file named -h exists, it is taken as an input; being empty, it is refused with 255.
    text("-h", "");
    EXPECT_EQ(run({"-h"}).status, 255);
}

}  // namespace
