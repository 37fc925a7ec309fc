// WebPAnimationWriter: frames gathered into an animated WebP (lossless, full alpha, looping
// forever) by libwebp's animation encoder, written through the output that appears only when
// complete.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rgba_picture.h"

struct WebPAnimEncoder;

class WebPAnimationWriter {
public:
    WebPAnimationWriter() = default;
    ~WebPAnimationWriter();
    WebPAnimationWriter(const WebPAnimationWriter&) = delete;
    WebPAnimationWriter& operator=(const WebPAnimationWriter&) = delete;

    // Adds `frame`, shown from `milliseconds` after the start until the next frame's time. The
    // first frame sets the animation's size; every other one must have it. Times never go back.
    // False, with error() telling why, when the encoder refuses the frame.
    bool addFrame(const RgbaPicture& frame, int64_t milliseconds);

    // Ends the last frame at `endMilliseconds` and writes the animation to `target`. Returns the
    // reason of a failure, in which case whatever `target` held is untouched.
    std::optional<std::string> write(const std::string& target, int64_t endMilliseconds);

    const std::string& error() const { return error_; }

private:
    bool fail(std::string reason);

    WebPAnimEncoder* encoder_ = nullptr;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    std::string error_;
};
