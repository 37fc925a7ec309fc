// What resview draws of an animated vector (one moment, a film strip, or the frames of an animated
// picture), the times of those frames, and their drawing through the animation's clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "picture_size.h"
#include "rgba_picture.h"
#include "vector/xml_animator.h"

constexpr int kDefaultFps = 30;
// Browsers show frames of 10 ms or less for much longer; 60 per second is what a screen shows.
constexpr int kMaxFps = 60;
// Bounds the frames of one picture, and so the memory and time a long run or span may take:
// a minute at the highest rate.
constexpr int kMaxFrames = kMaxFps * 60;
// A film strip is one Cairo surface, whose sides go up to 32767 pixels.
constexpr int kMaxStripWidth = 32767;

struct AnimationRequest {
    enum Kind {
        Still,      // one picture, at `time`
        FilmStrip,  // `frames` pictures side by side in one row
        Movie,      // `fps` pictures per second, for an animated picture
    };
    Kind kind = Still;
    std::optional<double> time;  // Still: milliseconds into the run; none: the state before it starts
    int frames = 0;
    int fps = kDefaultFps;
    std::optional<double> duration;  // FilmStrip, Movie: the span covered instead of the run's length
};

// The span a film strip or a movie covers: the requested duration, else the run's length (one
// cycle of an endless run).
double coveredSpan(const AnimationRequest& request, XMLRunLength length);

// The note printed when the frames of an endless run cover only its first cycle; nothing when the
// run ends or a duration was given.
std::optional<std::string> endlessNote(const AnimationRequest& request, XMLRunLength length);

// `frames` times evenly spaced over `span` milliseconds, the first at 0 and the last at `span` (one
// frame: 0 only).
std::vector<double> filmStripTimes(int frames, double span);

// The times of a movie's frames: every 1/fps second from 0, the last one at `span` itself so that
// the final state is shown.
std::vector<double> movieTimes(double span, int fps);

// Whether the movie of `span` milliseconds at `fps` might take more than kMaxFrames frames; asked
// before its times are made, as a run's length can be anything its document says.
bool exceedsFrameLimit(double span, int fps);

// `animator` drawn at each of `times` (milliseconds) side by side into one row of pictures of
// `frame` size; an empty picture when Cairo cannot make the surface.
RgbaPicture drawFilmStrip(XMLAnimator& animator, PictureSize frame, const std::vector<double>& times);

// Draws `animator` at each of `times` into a picture of `size` and hands it, with its time, to
// `sink`; stops early when `sink` returns false.
using FrameSink = std::function<bool(RgbaPicture& frame, double milliseconds)>;
void drawFrames(XMLAnimator& animator, PictureSize size, const std::vector<double>& times, const FrameSink& sink);
