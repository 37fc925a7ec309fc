// MovieRecorder: frames reach the encoder as they are drawn, so that a long animation never holds
// all its pictures.
#include "movie_recorder.h"

#include <cmath>

#include "picture_scaling.h"

MovieRecorder::MovieRecorder(std::optional<SVGColor> background, int fps) : background_(background), fps_(fps) {
    sink_ = [this](RgbaPicture& frame, double milliseconds) {
        if (background_) {
            layOverBackground(frame, *background_);
        }
        lastFrameTime_ = milliseconds;
        size_ = {int(frame.width), int(frame.height)};
        return writer_.addFrame(frame, std::llround(milliseconds));
    };
}

std::optional<std::string> MovieRecorder::write(const std::string& target) {
    return writer_.write(target, std::llround(lastFrameTime_ + 1000.0 / fps_));
}
