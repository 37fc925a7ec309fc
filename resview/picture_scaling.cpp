// Scaling through a Cairo pattern between two ARGB32 surfaces (premultiplied, native-endian
// words), and compositing over a background colour.
#include "picture_scaling.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Lets a unique_ptr destroy a Cairo surface, so every early return below releases the surfaces it
// made.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Cairo returns an error surface rather than null when it cannot make one (a side out of range, no
// memory), so its status is checked; the error surface is destroyed as the Surface goes out of
// scope.
Surface makeSurface(uint32_t width, uint32_t height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return surface;
}

// Rounds to the nearest value: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
uint32_t premultiplied(uint8_t channel, uint8_t alpha) { return (uint32_t(channel) * alpha + 127) / 255; }

// Reverses premultiplied with rounding, so a round trip can drift: 100 at alpha 128 gives (25500 +
// 64) / 128 = 199, not 200. A fully transparent pixel keeps no colour and becomes 0, and the
// result is capped at 255.
uint8_t straight(uint32_t channel, uint32_t alpha) {
    return alpha == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

Surface surfaceOf(const RgbaPicture& picture) {
    Surface surface = makeSurface(picture.width, picture.height);
    if (!surface) {
        return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const uint8_t* in = picture.rgba.data();
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x, in += 4) {
            // Alpha goes in the top byte, then premultiplied red, green and blue; memcpy stores
            // the word in native byte order, which is what Cairo's ARGB32 expects. Rows are
            // addressed by the stride, which may exceed 4 × width.
            const uint32_t word = uint32_t(in[3]) << 24 | premultiplied(in[0], in[3]) << 16 |
                                  premultiplied(in[1], in[3]) << 8 | premultiplied(in[2], in[3]);
            std::memcpy(data + size_t(y) * stride + 4 * x, &word, sizeof word);
        }
    }
    // Tells Cairo its pixels were written directly, so that it drops anything it had cached about
    // them.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

RgbaPicture pictureOf(cairo_surface_t* surface) {
    // Finishes pending drawing before the raw pixels are read.
    cairo_surface_flush(surface);
    const uint32_t width = cairo_image_surface_get_width(surface);
    const uint32_t height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    RgbaPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    uint8_t* out = picture.rgba.data();
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x, out += 4) {
            uint32_t word;
            std::memcpy(&word, data + size_t(y) * stride + 4 * x, sizeof word);
            const uint32_t alpha = word >> 24;
            out[0] = straight((word >> 16) & 0xFF, alpha);
            out[1] = straight((word >> 8) & 0xFF, alpha);
            out[2] = straight(word & 0xFF, alpha);
            out[3] = uint8_t(alpha);
        }
    }
    return picture;
}

}  // namespace

RgbaPicture scalePicture(const RgbaPicture& source, PictureSize size) {
    const Surface from = surfaceOf(source);
    const Surface to = makeSurface(size.width, size.height);
    if (!from || !to) {
        return {};
    }
    cairo_t* cr = cairo_create(to.get());
    // Maps the source's pixel grid onto the target: 64 × 32 drawn at 128 × 128 is scaled 2 across
    // and 4 down.
    cairo_scale(cr, double(size.width) / source.width, double(size.height) / source.height);
    cairo_set_source_surface(cr, from.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Samples that the filter takes beyond the edge repeat the border pixel instead of being
    // transparent, so the edges do not fade.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return pictureOf(to.get());
}

void layOverBackground(RgbaPicture& picture, SVGColor background) {
    // Straight-alpha "over": a half-transparent red pixel (alpha 128) on opaque white gives under
    // ≈ 0.498 and total 1, so red stays 255, green becomes 127, and alpha becomes 255.
    const double backAlpha = background.alpha / 255.0;
    const uint8_t backColour[3] = {background.red, background.green, background.blue};
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        uint8_t* pixel = &picture.rgba[i];
        const double alpha = pixel[3] / 255.0;
        const double under = backAlpha * (1.0 - alpha);
        const double total = alpha + under;
        for (int channel = 0; channel < 3; ++channel) {
            // When both the pixel and the background are fully transparent, nothing shows through,
            // and the colour is set to 0.
            const double value = total == 0.0 ? 0.0 : (pixel[channel] * alpha + backColour[channel] * under) / total;
            pixel[channel] = uint8_t(std::lround(value));
        }
        pixel[3] = uint8_t(std::lround(total * 255.0));
    }
}
