// qim_baseline: the least work a PNG to QOI converter can do, timed beside qimconv.
// Each PNG is decoded to B, G, R, A by libpng's simplified reader, QOI-encoded, and written once.
#define QOI_IMPLEMENTATION
#include <qoi.h>

#include <png.h>

#include "path_text.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Frees with std::free both the pixel buffer from malloc and the buffer qoi_encode returns,
// whenever convert returns.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
// Closes an output file still owned on an early return; on success the file is released first, so
// it is never closed twice.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The same files qimconv picks: names ending in ".png", nine-patch images excluded.
bool isEligible(const std::string& name) { return endsWith(name, ".png") && !endsWith(name, ".9.png"); }

// Returns false, with one message on stderr, at the first step that fails: reading the header,
// decoding, encoding or writing.
bool convert(const std::string& input, const std::string& output) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, input.c_str())) {
        std::fprintf(stderr, "qim_baseline: cannot read %s\n", input.c_str());
        return false;
    }
    // Set after the header is read and before PNG_IMAGE_SIZE, so the buffer is sized for four
    // bytes per pixel.
    image.format = PNG_FORMAT_BGRA;
    const std::size_t size = PNG_IMAGE_SIZE(image);
    std::unique_ptr<void, FreeDeleter> pixels(std::malloc(size));
    if (!pixels || !png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
        png_image_free(&image);
        std::fprintf(stderr, "qim_baseline: cannot decode %s\n", input.c_str());
        return false;
    }
    const qoi_desc desc{image.width, image.height, 4, 0};
    int length = 0;
    std::unique_ptr<void, FreeDeleter> encoded(qoi_encode(pixels.get(), &desc, &length));
    std::unique_ptr<FILE, FileCloser> file(std::fopen(output.c_str(), "wb"));
    // The checks short-circuit in order; release hands the file to fclose so that a failed final
    // flush is reported as a write failure.
    if (!encoded || !file || std::fwrite(encoded.get(), 1, std::size_t(length), file.get()) != std::size_t(length) ||
        std::fclose(file.release()) != 0) {
        std::fprintf(stderr, "qim_baseline: cannot write %s\n", output.c_str());
        return false;
    }
    return true;
}

// Takes a copy, so "icons/a.png" gives "icons/a.qoi"; a name without an extension gets ".qoi"
// appended.
std::string qoiPathFor(fs::path input) { return input.replace_extension(".qoi").string(); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: qim_baseline input.png [output.qoi] | qim_baseline directory\n");
        return 2;
    }
    const fs::path input = argv[1];
    std::error_code error;
    // With the error code, a missing path is not a directory and falls through to convert, which
    // reports it.
    if (!fs::is_directory(input, error))
        return convert(input.string(), argc == 3 ? argv[2] : qoiPathFor(input)) ? 0 : 1;

    // Stops at the first failed file and returns 1; outputs already written stay on disk.
    for (const fs::directory_entry& entry : fs::directory_iterator(input)) {
        if (entry.is_directory() || !isEligible(entry.path().string())) continue;
        if (!convert(entry.path().string(), qoiPathFor(entry.path()))) return 1;
    }
    return 0;
}
