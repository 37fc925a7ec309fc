// Writes resource trees for the resmerge benchmark.
//   resmerge_benchgen make <dir> <files> <bytes> <seed>
//       a tree of <files> files of about <bytes> bytes in total, in nested folders, with a
//       manifest.json naming the package "org.example.bench";
//   resmerge_benchgen mutate <dir> <seed>
//       a later version of such a tree: 5% of the files rewritten, 1% removed, 1% added.
// Contents are pseudo-random, so nothing compresses or repeats between files.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    uint64_t below(uint64_t bound) { return next() % bound; }
};

void writeRandomFile(const fs::path& path, uint64_t size, Random& random) {
    fs::create_directories(path.parent_path());
    std::vector<uint64_t> words((size + 7) / 8);
    for (auto& word : words)
        word = random.next();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(size));
}

// Sizes spread from 1 byte to about three times the mean, a few files much larger.
uint64_t pickSize(uint64_t mean, Random& random) {
    if (random.below(200) == 0) return mean * (10 + random.below(20));
    return 1 + random.below(mean * 2);
}

fs::path nestedName(uint64_t index, const char* prefix) {
    return fs::path("d" + std::to_string(index % 17)) / ("s" + std::to_string(index / 17 % 23)) /
           ("t" + std::to_string(index / 391 % 5)) / (prefix + std::to_string(index) + ".bin");
}

int make(const fs::path& dir, uint64_t files, uint64_t bytes, uint64_t seed) {
    Random random(seed);
    const uint64_t mean = std::max<uint64_t>(1, bytes / std::max<uint64_t>(1, files));
    for (uint64_t i = 0; i < files; ++i)
        writeRandomFile(dir / nestedName(i, "f"), pickSize(mean, random), random);
    std::ofstream(dir / "manifest.json") << "{\"package\":\"org.example.bench\",\"versionCode\":1}\n";
    return 0;
}

int mutate(const fs::path& dir, uint64_t seed) {
    Random random(seed);
    std::vector<fs::path> files;
    uint64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".bin") {
            files.push_back(entry.path());
            total += entry.file_size();
        }
    std::sort(files.begin(), files.end());
    const uint64_t mean = std::max<uint64_t>(1, total / std::max<size_t>(1, files.size()));
    const uint64_t count = files.size();
    uint64_t changed = 0, removed = 0;
    for (const auto& path : files) {
        uint64_t roll = random.below(100);
        if (roll < 5) {
            // Half keep their size (their bytes must be compared), half change it.
            uint64_t size = random.below(2) ? fs::file_size(path) : pickSize(mean, random);
            writeRandomFile(path, size, random);
            ++changed;
        } else if (roll < 6) {
            fs::remove(path);
            ++removed;
        }
    }
    const uint64_t added = std::max<uint64_t>(1, count / 100);
    for (uint64_t i = 0; i < added; ++i)
        writeRandomFile(dir / "added" / nestedName(i, "n"), pickSize(mean, random), random);
    printf("%llu changed, %llu removed, %llu added of %llu\n",
           static_cast<unsigned long long>(changed),
           static_cast<unsigned long long>(removed),
           static_cast<unsigned long long>(added),
           static_cast<unsigned long long>(count));
    return 0;
}
}  // namespace

int main(int argc, char* argv[]) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 6)
        return make(argv[2],
                    std::strtoull(argv[3], nullptr, 10),
                    std::strtoull(argv[4], nullptr, 10),
                    std::strtoull(argv[5], nullptr, 10));
    if (mode == "mutate" && argc == 4) return mutate(argv[2], std::strtoull(argv[3], nullptr, 10));
    fprintf(stderr, "usage: resmerge_benchgen make <dir> <files> <bytes> <seed> | mutate <dir> <seed>\n");
    return 2;
}
