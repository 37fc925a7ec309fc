// The resview command line read into options: inputs, output, picture size, background, and the
// moments of animated vectors.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "animation_frames.h"
#include "gfx/svg_color.h"
#include "picture_size.h"

struct ResviewOptions {
    std::vector<std::string> inputs;
    std::string output;  // empty: each picture beside its input
    SizeRequest size;
    std::optional<SVGColor> background;  // none: transparent
    AnimationRequest animation;          // Movie when the output is a ".webp"
    bool help = false;
};

// Times on the command line are milliseconds up to a day.
constexpr double kMaxMilliseconds = 24 * 60 * 60 * 1000.0;

// The options of argv[1..argc), or, in `error`, what makes them a usage error.
struct ParsedArguments {
    ResviewOptions options;
    std::string error;
};
ParsedArguments parseResviewArguments(int argc, const char* const argv[]);

// A colour in the SVG syntax (names, "#rgb", "#rrggbb", "rgb(...)") or with an alpha ("#rgba",
// "#rrggbbaa"); empty for any other text.
std::optional<SVGColor> parseBackgroundColour(const std::string& text);
