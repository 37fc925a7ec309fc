// Reading the resview command line: options and their values in either order, each value checked
// before anything is drawn.
#include "resview_options.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "path_text.h"
#include "values/svg_attribute_parser.h"

namespace {

// A number from `least` to `most` written as digits (and, for a double, a fraction): no sign, no
// space, nothing after it.
template <class Number>
std::optional<Number> parseNumber(std::string_view text, Number least, Number most) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text must begin with a digit, so a sign, a space, a leading '.' and the "inf" or "nan"
    // that std::from_chars takes for a double are all refused. A value too large for Number sets
    // `error`. Trailing text leaves `end` short: "007" gives 7 and passes, but "7px" stops at 'p'
    // and fails.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || error != std::errc() ||
        end != text.data() + text.size() || !(value >= least && value <= most)) {
        return std::nullopt;
    }
    return value;
}

// Empty text counts as all hex digits; parseBackgroundColour then refuses it by its digit count.
bool allHexDigits(std::string_view text) {
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Makes one pass over argv and stops at the first usage error. The position, the parsed values and
// the seen flags are kept as members, so each reader is used for one read() only.
class ArgumentReader {
public:
    ArgumentReader(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

    ParsedArguments read() {
        bool optionsEnded = false;
        // index_ is a member because readValue moves it past a value it takes from the next
        // argument.
        for (index_ = 1; index_ < argc_ && error_.empty(); ++index_) {
            const std::string_view argument = argv_[index_];
            // An empty argument, a lone "-", anything not starting with '-', and every argument
            // after "--" are taken as inputs. This lets a path starting with '-' be given after
            // "--".
            if (optionsEnded || argument.empty() || argument.front() != '-' || argument == "-") {
                options_.inputs.emplace_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "-h" || argument == "--help") {
                options_.help = true;
            } else {
                readOption(argument);
            }
        }
        // Under --help the combination rules are skipped, so "-h" alone, with no input, is not an
        // error.
        if (error_.empty() && !options_.help) {
            checkCombination();
        }
        return {options_, error_};
    }

private:
    void readOption(std::string_view argument) {
        // "--name=value" as well as "--name value".
        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        // Only a long option is split, at its first '=': "--output=a=b" gives the value "a=b",
        // while "-o=x" is reported as an unknown option.
        if (const size_t equals = argument.find('='); startsWithTwoDashes(argument) && equals != argument.npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (name == "-o" || name == "--output") {
            // The path is stored even when empty, but an empty value such as "--output=" is
            // refused.
            readValue(name, inlineValue, seenOutput_, [this](std::string_view value) {
                options_.output = value;
                return !value.empty();
            });
        } else if (name == "--size") {
            readValue(name, inlineValue, seenSize_, [this](std::string_view value) {
                // The three sizes are kept apart until checkCombination, which knows whether
                // --size or --width/--height was given.
                return readWhole(value, kMaxPictureSide, size_);
            });
        } else if (name == "--width") {
            readValue(name, inlineValue, seenWidth_, [this](std::string_view value) {
                return readWhole(value, kMaxPictureSide, width_);
            });
        } else if (name == "--height") {
            readValue(name, inlineValue, seenHeight_, [this](std::string_view value) {
                return readWhole(value, kMaxPictureSide, height_);
            });
        } else if (name == "--time") {
            readValue(name, inlineValue, seenTime_, [this](std::string_view value) {
                // 0 is a valid time, while a duration must be above 0; value_or(0.0) makes an
                // unparsable duration fail that test too.
                options_.animation.time = parseNumber(value, 0.0, kMaxMilliseconds);
                return options_.animation.time.has_value();
            });
        } else if (name == "--duration") {
            readValue(name, inlineValue, seenDuration_, [this](std::string_view value) {
                options_.animation.duration = parseNumber(value, 0.0, kMaxMilliseconds);
                return options_.animation.duration.value_or(0.0) > 0.0;
            });
        } else if (name == "--frames") {
            readValue(name, inlineValue, seenFrames_, [this](std::string_view value) {
                return readWhole(value, kMaxFrames, options_.animation.frames);
            });
        } else if (name == "--fps") {
            readValue(name, inlineValue, seenFps_, [this](std::string_view value) {
                return readWhole(value, kMaxFps, options_.animation.fps);
            });
        } else if (name == "--background") {
            readValue(name, inlineValue, seenBackground_, [this](std::string_view value) {
                options_.background = parseBackgroundColour(std::string(value));
                return options_.background.has_value();
            });
        } else {
            // The whole argument is quoted, "=value" included.
            error_ = "unknown option \"" + std::string(argument) + "\"";
        }
    }

    static bool startsWithTwoDashes(std::string_view argument) { return argument.substr(0, 2) == "--"; }

    // A whole number from 1 to `most`.
    static bool readWhole(std::string_view value, int most, int& number) {
        // On failure the number is set to 0, not left as it was.
        const std::optional<int> parsed = parseNumber(value, 1, most);
        number = parsed.value_or(0);
        return parsed.has_value();
    }

    // Takes the option's value (inline, or the next argument) and hands it to `accept`, which
    // says whether it is valid.
    template <class Accept>
    void readValue(std::string_view name, std::optional<std::string_view> inlineValue, bool& seen, Accept accept) {
        // "-o" and "--output" share one flag, so giving both counts as giving the option twice.
        if (seen) {
            error_ = std::string(name) + " is given twice";
            return;
        }
        seen = true;
        if (!inlineValue) {
            // The next argument is taken even if it starts with '-'. For example, "--time -5"
            // takes "-5" and reports it as an invalid value, not as an unknown option.
            if (index_ + 1 >= argc_) {
                error_ = std::string(name) + " needs a value";
                return;
            }
            // After the pre-increment, read's own ++index_ moves past the value that was used.
            inlineValue = argv_[++index_];
        }
        if (!accept(*inlineValue)) {
            error_ = "invalid value \"" + std::string(*inlineValue) + "\" for " + std::string(name) + ": " +
                     expectation(name);
        }
    }

    static std::string expectation(std::string_view name) {
        if (name == "--background") {
            return "expected a colour such as red, #rgb, #rrggbb, #rrggbbaa or rgb(r, g, b)";
        }
        if (name == "-o" || name == "--output") {
            return "expected a path";
        }
        // kMaxMilliseconds is 24 × 60 × 60 × 1000 = 86400000.
        const std::string upToADay = std::to_string(int64_t(kMaxMilliseconds)) + " (a day)";
        if (name == "--time") {
            return "expected milliseconds from 0 to " + upToADay;
        }
        if (name == "--duration") {
            return "expected milliseconds above 0, up to " + upToADay;
        }
        // Any other option here is one of the picture sides.
        const int most = name == "--frames" ? kMaxFrames : name == "--fps" ? kMaxFps : kMaxPictureSide;
        return "expected a whole number from 1 to " + std::to_string(most);
    }

    // The rules are checked in order and the first broken one gives the error. For example,
    // "--width 100" without --height fails with "go together". The size request is set only when
    // no rule is broken.
    void checkCombination() {
        if (options_.inputs.empty()) {
            error_ = "no input given";
        } else if (seenSize_ && (seenWidth_ || seenHeight_)) {
            error_ = "--size and --width/--height exclude each other";
        } else if (seenWidth_ != seenHeight_) {
            error_ = "--width and --height go together";
        } else {
            checkAnimation();
        }
        if (!error_.empty()) {
            return;
        }
        if (seenSize_) {
            // --size gives the same number for both sides, marked Fit; --width/--height give an
            // Exact size.
            options_.size = {SizeRequest::Fit, size_, size_};
        } else if (seenWidth_) {
            options_.size = {SizeRequest::Exact, width_, height_};
        }
    }

    // Which moments of animated vectors are drawn: one (--time), a film strip (--frames) or a
    // movie (a ".webp" output), each with the options that belong to it.
    void checkAnimation() {
        AnimationRequest& animation = options_.animation;
        // The output's extension alone decides whether a movie is made.
        const bool movie = extensionOf(options_.output) == ".webp";
        if (movie && options_.inputs.size() > 1) {
            error_ = "an animated WebP (-o NAME.webp) is made of one input";
        } else if (seenTime_ && (seenFrames_ || movie)) {
            error_ = "--time draws one moment: it excludes --frames and a .webp output";
        } else if (seenFrames_ && movie) {
            error_ = "--frames draws a PNG film strip; a .webp output takes its frames from --fps";
        } else if (seenDuration_ && !seenFrames_ && !movie) {
            error_ = "--duration needs --frames or a .webp output";
        } else if (seenFps_ && !movie) {
            error_ = "--fps needs a .webp output (-o NAME.webp)";
        } else if (movie && animation.duration && exceedsFrameLimit(*animation.duration, animation.fps)) {
            error_ = "--duration and --fps ask for more than " + std::to_string(kMaxFrames) + " frames";
        } else if (movie) {
            animation.kind = AnimationRequest::Movie;
        } else if (seenFrames_) {
            animation.kind = AnimationRequest::FilmStrip;
        }
    }

    int argc_;
    const char* const* argv_;
    int index_ = 1;
    ResviewOptions options_;
    std::string error_;
    // These hold the numbers read for --size, --width and --height until checkCombination turns
    // them into options_.size.
    int size_ = 0;
    int width_ = 0;
    int height_ = 0;
    // Each flag marks one option as given. It is used both to detect duplicates and for the
    // combination rules.
    bool seenOutput_ = false;
    bool seenSize_ = false;
    bool seenWidth_ = false;
    bool seenHeight_ = false;
    bool seenBackground_ = false;
    bool seenTime_ = false;
    bool seenDuration_ = false;
    bool seenFrames_ = false;
    bool seenFps_ = false;
};

}  // namespace

ParsedArguments parseResviewArguments(int argc, const char* const argv[]) { return ArgumentReader(argc, argv).read(); }

std::optional<SVGColor> parseBackgroundColour(const std::string& text) {
    // Hex forms are checked here so that an alpha can be split off; every other form goes to the
    // SVG parser whole.
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = std::string_view(text).substr(1);
        const size_t count = digits.size();
        if (!allHexDigits(digits) || (count != 3 && count != 4 && count != 6 && count != 8)) {
            return std::nullopt;
        }
        // The alpha digits come last; the colour before them is read as SVG reads it.
        const size_t alphaDigits = count == 4 ? 1 : count == 8 ? 2 : 0;
        // For "#ff000080": count is 8, alphaDigits is 2, opaque is "#ff0000" and the alpha is 0x80
        // = 128. For "#f008": opaque is "#f00" and the single digit 8 becomes 8 × 17 = 136 (0x88).
        const std::string opaque = text.substr(0, text.size() - alphaDigits);
        std::optional<SVGColor> colour = SVGAttributeParser(opaque.c_str()).parse<SVGColor>();
        if (colour && alphaDigits > 0) {
            // std::stoi cannot throw here, because the digits were checked as hex and are at most
            // two.
            const int alpha = std::stoi(text.substr(text.size() - alphaDigits), nullptr, 16);
            colour->alpha = static_cast<uint8_t>(alphaDigits == 1 ? alpha * 17 : alpha);
        }
        return colour;
    }
    return SVGAttributeParser(text.c_str()).parse<SVGColor>();
}
