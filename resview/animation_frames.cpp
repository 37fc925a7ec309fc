// Frame times of film strips and movies, and frames drawn through the animator's clock onto the
// Cairo canvas.
#include "animation_frames.h"


#include "cairo_canvas.h"

double coveredSpan(const AnimationRequest& request, XMLRunLength length) {
    return request.duration.value_or(double(length.milliseconds));
}

std::optional<std::string> endlessNote(const AnimationRequest& request, XMLRunLength length) {
    if (request.kind == AnimationRequest::Still || !length.endless || request.duration) {
        return std::nullopt;
    }
    return "the animation repeats forever; only its first cycle (" + std::to_string(length.milliseconds) +
           " ms) is drawn: --duration MS draws more";
}

std::vector<double> filmStripTimes(int frames, double span) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        times.push_back(frames == 1 ? 0.0 : span * i / (frames - 1));
    }
    return times;
}

std::vector<double> movieTimes(double span, int fps) {
    const double step = 1000.0 / fps;
    std::vector<double> times;
    // Grid frames less than half a millisecond before the end would get the end's timestamp.
    for (int i = 0; i * step < span - 0.5; ++i) {
        times.push_back(i * step);
    }
    times.push_back(span);
    return times;
}

bool exceedsFrameLimit(double span, int fps) {
    // movieTimes gives fewer than span / step + 2 frames.
    return span / 1000.0 * fps + 1 > kMaxFrames;
}

RgbaPicture drawFilmStrip(XMLAnimator& animator, PictureSize frame, const std::vector<double>& times) {
    // One surface for the whole strip: each frame is drawn clipped into its own column.
    CairoCanvas canvas(frame.width * int(times.size()), frame.height);
    for (size_t i = 0; i < times.size(); ++i) {
        animator.seek(times[i]);
        animator.drawToRect(&canvas, float(frame.width * i), 0, float(frame.width), float(frame.height));
    }
    return canvas.pixels();
}

void drawFrames(XMLAnimator& animator, PictureSize size, const std::vector<double>& times, const FrameSink& sink) {
    for (const double time : times) {
        CairoCanvas canvas(size.width, size.height);
        animator.seek(time);
        animator.drawToRect(&canvas, 0, 0, float(size.width), float(size.height));
        RgbaPicture picture = canvas.pixels();
        if (!sink(picture, time)) {
            return;
        }
    }
}
