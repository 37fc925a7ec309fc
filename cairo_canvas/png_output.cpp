// writePng: libpng writes the rows into an AtomicOutput's stream; a libpng error comes back as a
// message instead of a jump out of the caller.
#include "png_output.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "atomic_output.h"

namespace {

void keepError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Encodes `image` into `file`; false with `error` set when libpng fails. Everything libpng may
// jump over is made before setjmp and not changed after it.
bool encode(FILE* file, const RgbaPicture& image, std::string& error) {
    std::vector<png_const_bytep> rows(static_cast<size_t>(image.height));
    for (size_t y = 0; y < rows.size(); ++y) {
        rows[y] = image.rgba.data() + y * static_cast<size_t>(image.width) * 4;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, keepError, ignoreWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (error.empty()) {
            error = "out of memory";
        }
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // The fastest zlib level without row filters: over an icon set this halves the time spent
    // encoding, for files about a sixth larger (filters only grew the flat pictures of icons).
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png,
                 info,
                 static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height),
                 8,
                 PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<std::string> writePng(const std::string& target, const RgbaPicture& image) {
    if (image.width == 0 || image.height == 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return "the picture is empty or its pixels do not match its size";
    }
    AtomicOutput out;
    if (!out.open(target)) {
        return std::string("cannot create the file: ") + std::strerror(errno);
    }
    FILE* file = out.stream();
    if (!file) {
        return std::string("cannot write the file: ") + std::strerror(errno);
    }
    std::string error;
    if (!encode(file, image, error)) {
        return error;
    }
    if (std::ferror(file) || !out.commit()) {
        return std::string("cannot write the file: ") + std::strerror(errno);
    }
    return std::nullopt;
}
