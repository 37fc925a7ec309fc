// WebPAnimationWriter: each frame handed to libwebp's animation encoder as it comes, so that a
// long animation never holds all its pictures; the assembled file written in one piece.
#include "webp_output.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cerrno>
#include <cstring>

#include "atomic_output.h"

namespace {

// The encoder's frame settings: lossless, so that every pixel keeps its colour and alpha.
bool losslessConfig(WebPConfig& config) {
    // The lossless settings are built again for each frame passed to WebPAnimEncoderAdd.
    if (!WebPConfigInit(&config)) {
        return false;
    }
    config.lossless = 1;
    return WebPValidateConfig(&config) != 0;
}

}  // namespace

WebPAnimationWriter::~WebPAnimationWriter() {
    if (encoder_) {
        WebPAnimEncoderDelete(encoder_);
    }
}

// Stores the reason and returns false, so callers can end with `return fail(...)`.
bool WebPAnimationWriter::fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool WebPAnimationWriter::addFrame(const RgbaPicture& frame, int64_t milliseconds) {
    // The encoder is created lazily, sized by the first frame; width_ and height_ then fix the
    // size for every later frame.
    if (!encoder_) {
        WebPAnimEncoderOptions options;
        if (!WebPAnimEncoderOptionsInit(&options)) {
            return fail("the WebP library does not match the one resview was built with");
        }
        // In libwebp a loop count of 0 means endless looping.
        options.anim_params.loop_count = 0;  // forever
        options.anim_params.bgcolor = 0;     // transparent where a viewer clears the canvas
        encoder_ = WebPAnimEncoderNew(int(frame.width), int(frame.height), &options);
        if (!encoder_) {
            return fail("the WebP encoder could not be made (out of memory, or a picture too large for WebP)");
        }
        width_ = frame.width;
        height_ = frame.height;
    }
    // A frame of another size, or one with no pixels, is refused.
    if (frame.width != width_ || frame.height != height_ || frame.rgba.empty()) {
        return fail("a frame of the animation could not be drawn at its size");
    }
    WebPConfig config;
    if (!losslessConfig(config)) {
        return fail("the WebP encoder refused its settings");
    }
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
        return fail("the WebP library does not match the one resview was built with");
    }
    picture.use_argb = 1;
    picture.width = int(frame.width);
    picture.height = int(frame.height);
    // The stride of width × 4 bytes requires rows packed with no padding.
    const bool imported = WebPPictureImportRGBA(&picture, frame.rgba.data(), int(frame.width * 4)) != 0;
    // The frame is added only if the import worked, and its time is narrowed to int.
    const bool added = imported && WebPAnimEncoderAdd(encoder_, &picture, int(milliseconds), &config) != 0;
    // The picture is freed whether or not the encoder took the frame.
    WebPPictureFree(&picture);
    if (!added) {
        // The encoder's own message is used only when the import succeeded; a failed import is
        // reported as out of memory.
        return fail(std::string("the WebP encoder refused a frame: ") +
                    (imported ? WebPAnimEncoderGetError(encoder_) : "out of memory"));
    }
    return true;
}

std::optional<std::string> WebPAnimationWriter::write(const std::string& target, int64_t endMilliseconds) {
    if (!encoder_) {
        return "the animation has no frame";
    }
    WebPData data;
    WebPDataInit(&data);
    // Adding a null frame at endMilliseconds sets how long the last frame lasts; then the whole
    // file is assembled in memory.
    if (!WebPAnimEncoderAdd(encoder_, nullptr, int(endMilliseconds), nullptr) ||
        !WebPAnimEncoderAssemble(encoder_, &data)) {
        return std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(encoder_);
    }
    AtomicOutput out;
    const bool written = out.open(target) && out.write(data.bytes, data.size) == data.size && out.commit();
    // errno is read immediately after the write chain, before WebPDataClear runs.
    const int writeError = errno;
    WebPDataClear(&data);
    if (!written) {
        return std::string("cannot write the file: ") + std::strerror(writeError);
    }
    return std::nullopt;
}
