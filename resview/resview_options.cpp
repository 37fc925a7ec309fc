// Reading the resview command line: options and their values in either order, each value checked
// before anything is drawn.
#include "resview_options.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "values/svg_attribute_parser.h"

namespace {

// A whole number from 1 to kMaxPictureSide, digits only.
std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || error != std::errc() ||
        end != text.data() + text.size() || value < 1 || value > kMaxPictureSide) {
        return std::nullopt;
    }
    return value;
}

bool allHexDigits(std::string_view text) {
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

class ArgumentReader {
public:
    ArgumentReader(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

    ParsedArguments read() {
        bool optionsEnded = false;
        for (index_ = 1; index_ < argc_ && error_.empty(); ++index_) {
            const std::string_view argument = argv_[index_];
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
        if (const size_t equals = argument.find('='); startsWithTwoDashes(argument) && equals != argument.npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (name == "-o" || name == "--output") {
            readValue(name, inlineValue, seenOutput_, [this](std::string_view value) {
                options_.output = value;
                return !value.empty();
            });
        } else if (name == "--size") {
            readValue(name, inlineValue, seenSize_, [this](std::string_view value) { return readSide(value, size_); });
        } else if (name == "--width") {
            readValue(
                name, inlineValue, seenWidth_, [this](std::string_view value) { return readSide(value, width_); });
        } else if (name == "--height") {
            readValue(
                name, inlineValue, seenHeight_, [this](std::string_view value) { return readSide(value, height_); });
        } else if (name == "--background") {
            readValue(name, inlineValue, seenBackground_, [this](std::string_view value) {
                options_.background = parseBackgroundColour(std::string(value));
                return options_.background.has_value();
            });
        } else {
            error_ = "unknown option \"" + std::string(argument) + "\"";
        }
    }

    static bool startsWithTwoDashes(std::string_view argument) { return argument.substr(0, 2) == "--"; }

    static bool readSide(std::string_view value, int& side) {
        const std::optional<int> parsed = parseSide(value);
        side = parsed.value_or(0);
        return parsed.has_value();
    }

    // Takes the option's value (inline, or the next argument) and hands it to `accept`, which
    // says whether it is valid.
    template <class Accept>
    void readValue(std::string_view name, std::optional<std::string_view> inlineValue, bool& seen, Accept accept) {
        if (seen) {
            error_ = std::string(name) + " is given twice";
            return;
        }
        seen = true;
        if (!inlineValue) {
            if (index_ + 1 >= argc_) {
                error_ = std::string(name) + " needs a value";
                return;
            }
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
        return "expected a whole number from 1 to " + std::to_string(kMaxPictureSide);
    }

    void checkCombination() {
        if (options_.inputs.empty()) {
            error_ = "no input given";
        } else if (seenSize_ && (seenWidth_ || seenHeight_)) {
            error_ = "--size and --width/--height exclude each other";
        } else if (seenWidth_ != seenHeight_) {
            error_ = "--width and --height go together";
        } else if (seenSize_) {
            options_.size = {SizeRequest::Fit, size_, size_};
        } else if (seenWidth_) {
            options_.size = {SizeRequest::Exact, width_, height_};
        }
    }

    int argc_;
    const char* const* argv_;
    int index_ = 1;
    ResviewOptions options_;
    std::string error_;
    int size_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool seenOutput_ = false;
    bool seenSize_ = false;
    bool seenWidth_ = false;
    bool seenHeight_ = false;
    bool seenBackground_ = false;
};

}  // namespace

ParsedArguments parseResviewArguments(int argc, const char* const argv[]) { return ArgumentReader(argc, argv).read(); }

std::optional<SVGColor> parseBackgroundColour(const std::string& text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = std::string_view(text).substr(1);
        const size_t count = digits.size();
        if (!allHexDigits(digits) || (count != 3 && count != 4 && count != 6 && count != 8)) {
            return std::nullopt;
        }
        // The alpha digits come last; the colour before them is read as SVG reads it.
        const size_t alphaDigits = count == 4 ? 1 : count == 8 ? 2 : 0;
        const std::string opaque = text.substr(0, text.size() - alphaDigits);
        std::optional<SVGColor> colour = SVGAttributeParser(opaque.c_str()).parse<SVGColor>();
        if (colour && alphaDigits > 0) {
            const int alpha = std::stoi(text.substr(text.size() - alphaDigits), nullptr, 16);
            colour->alpha = static_cast<uint8_t>(alphaDigits == 1 ? alpha * 17 : alpha);
        }
        return colour;
    }
    return SVGAttributeParser(text.c_str()).parse<SVGColor>();
}
