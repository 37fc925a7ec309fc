// Conversion helpers shared by the converter tests.
#include "qim_conversion.h"

#include <cstring>
#include <unordered_set>

#include "qim_factor.h"

// Used in failure messages; format 6, compressed and not tiled, reads "format 6, compressed".
std::string describe(const QimSettings& settings) {
    return "format " + std::to_string(settings.format) + (settings.compress ? ", compressed" : "") +
           (settings.tiled ? ", tiled" : "");
}

std::string convertPng(const std::string& pngPath, const std::string& qimPath, const QimSettings& settings) {
    QimFactor factor;
    // Only the low 8 bits reach the converter, so 260 arrives as 4. The settings are set before
    // decoding, and encoding runs only after decoding succeeds.
    factor.format = uint8_t(settings.format);
    factor.compress = settings.compress;
    factor.tiled = settings.tiled;
    if (!factor.decodeFromFile(pngPath)) return "decodeFromFile failed for " + pngPath;
    if (!factor.encodeToFile(qimPath)) return "encodeToFile failed for " + qimPath;
    return "";
}

std::vector<uint8_t> expectedPixels(const std::vector<uint8_t>& bgra, uint8_t format) {
    std::vector<uint8_t> expected(bgra);
    // Format 5 zeroes blue, green and red, so 0x80123456 becomes 0x80000000. Format 3 forces alpha
    // to 0xFF, and other formats return the bytes unchanged.
    for (std::size_t i = 0; i < expected.size(); i += 4) {
        if (format == 5) std::memset(&expected[i], 0, 3);
        if (format == 3) expected[i + 3] = 0xFF;
    }
    return expected;
}

static uint32_t wordAt(const std::vector<uint8_t>& bgra, std::size_t pixel) {
    uint32_t word;
    // memcpy reads the four bytes without needing an aligned uint32_t.
    std::memcpy(&word, &bgra[pixel * 4], 4);
    return word;  // tests run on little-endian hosts, as the B, G, R, A word order assumes
}

std::size_t countColours(const std::vector<uint8_t>& bgra) {
    std::unordered_set<uint32_t> colours;
    for (std::size_t i = 0; i < bgra.size() / 4; ++i)
        colours.insert(wordAt(bgra, i));
    return colours.size();
}

::testing::AssertionResult paletteInFirstAppearanceOrder(const QimImage& qim, const std::vector<uint8_t>& bgra) {
    std::vector<uint32_t> order;
    std::unordered_set<uint32_t> seen;
    for (std::size_t i = 0; i < bgra.size() / 4; ++i) {
        // For format 5 only alpha is kept, so colours that differ only in blue, green or red count
        // as one entry. A colour's first sighting fixes its place in the order.
        const uint32_t colour = wordAt(bgra, i) & (qim.format == 5 ? 0xFF000000u : 0xFFFFFFFFu);
        if (seen.insert(colour).second) order.push_back(colour);
    }
    if (order == qim.palette) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "palette of " << qim.palette.size() << " entries, image has "
                                         << order.size() << " colours, or their order differs";
}

QimImage QimFileTest::convert(const TestImage& image, const QimSettings& settings) {
    QimImage qim;
    // Cleared first so that a failed step leaves fileBytes empty rather than holding an earlier
    // file.
    fileBytes.clear();
    if (!writePngFile(pngPath(), image)) {
        ADD_FAILURE() << "cannot write " << pngPath();
        // Each failing step records a non-fatal failure and returns a default QimImage, so the
        // caller's checks still run and report against it.
        return qim;
    }
    const std::string failure = convertPng(pngPath(), qimPath(), settings);
    if (!failure.empty()) {
        ADD_FAILURE() << failure << " (" << describe(settings) << ")";
        return qim;
    }
    fileBytes = readBytes(qimPath());
    // After a parse error, qim holds what was read before the error, and the message names the
    // settings.
    const std::string error = parseQim(fileBytes, qim);
    if (!error.empty()) ADD_FAILURE() << "unreadable .qim (" << describe(settings) << "): " << error;
    return qim;
}
