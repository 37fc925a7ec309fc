// MovieRecorder: the frames of an animated WebP taken as they are drawn, laid over the background
// asked for, and written out with the last frame lasting as long as any other.
#pragma once

#include <optional>
#include <string>

#include "animation_frames.h"
#include "gfx/svg_color.h"
#include "picture_size.h"
#include "webp_output.h"

class MovieRecorder {
public:
    MovieRecorder(std::optional<SVGColor> background, int fps);
    MovieRecorder(const MovieRecorder&) = delete;
    MovieRecorder& operator=(const MovieRecorder&) = delete;

    // Receives the frames in time order; returns false (ending the drawing) when the encoder
    // refuses one.
    const FrameSink& sink() const { return sink_; }
    // Why a frame was refused; empty when none was.
    const std::string& error() const { return writer_.error(); }
    // The size of the frames taken; 0 x 0 before the first.
    PictureSize frameSize() const { return size_; }
    // Writes the animation to `target`; the reason of a failure, which leaves `target` as it was.
    std::optional<std::string> write(const std::string& target);

private:
    std::optional<SVGColor> background_;
    int fps_;
    WebPAnimationWriter writer_;
    double lastFrameTime_ = 0.0;
    PictureSize size_;
    FrameSink sink_;
};
