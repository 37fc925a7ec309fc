// Round trips over real resource trees: the example tree kept with the tests and the tree of the
// shared corpus.
#include <gtest/gtest.h>

#include <filesystem>

#include "mox_files.h"
#include "resmerge_run.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
// Packs source (whose manifest.json names the package `name`), extracts the union, then packs a second
// version with one file changed, one removed and one added, and rebuilds it from a patch.
void expectPacksExtractsAndPatches(const fs::path& source, const std::string& name) {
    TempDir dir;
    fs::copy(source, dir.file("v1"), fs::copy_options::recursive);
    const auto tree = listTree(dir.file("v1"));
    ASSERT_EQ(runResmerge(dir.path(), {"-c", "v1"}).status, 0);
    ASSERT_EQ(runResmerge(dir.path(), {"-x", "v1/" + name + ".mox", "slot2", "out"}).status, 0);
    EXPECT_EQ(listTree(dir.file("out/" + name)), tree);

    // A second version: one file changed, one removed, one added; the patch rebuilds it.
    fs::copy(source, dir.file("v2"), fs::copy_options::recursive);
    auto first = fs::recursive_directory_iterator(dir.file("v2"));
    std::vector<fs::path> files;
    for (const auto& entry : first)
        if (entry.is_regular_file() && entry.path().filename() != "manifest.json") files.push_back(entry.path());
    ASSERT_GE(files.size(), 2u);
    std::sort(files.begin(), files.end());
    writeFile(files[0].string(), "changed");
    fs::remove(files[1]);
    dir.write("v2/added/file.bin", Bytes(1000, '\x01'));
    ASSERT_EQ(runResmerge(dir.path(), {"-c", "v2"}).status, 0);
    ASSERT_EQ(runResmerge(dir.path(), {"-patch", "v1/" + name + ".mox", "v2/" + name + ".mox", "p.mox"}).status, 0);
    ASSERT_EQ(runResmerge(dir.path(), {"-apply", "v1/" + name + ".mox", "p.mox", "v3.mox"}).status, 0);
    EXPECT_EQ(readFile(dir.file("v3.mox")), readFile(dir.file("v2/" + name + ".mox")));
}

TEST(Corpus, ResourceTreePacksExtractsAndPatches) {
    const fs::path source = fs::path(CORPUS_DIR) / "restree";
    if (!fs::is_directory(source)) GTEST_SKIP() << "corpus tree not found at " << source;
    expectPacksExtractsAndPatches(source, "org.example.corpus.weatherclock");
}

TEST(Example, ResourceTreePacksExtractsAndPatches) {
    expectPacksExtractsAndPatches(fs::path(FIXTURE_DIR) / "resmerge/res", "com.example.demo");
}
}  // namespace
