// Path data reader: command letters, implicit repetition, relative and shorthand forms.
#include "svg/svg_path_data.h"

#include <utility>

#include "svg/svg_attribute_parser.h"

namespace {

bool isSeparator(char c) {
    return c == ',' || c == ' ' || (c >= '\t' && c <= '\r');
}

bool isNumberStart(char c) {
    return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// Arc flags are written as 0 or 1; anything above a tiny threshold counts as set.
float arcFlag(float value) {
    return value > 0.000001f ? 1.0f : 0.0f;
}

}  // namespace

const SVGPathData::CommandEntry SVGPathData::kCommands[] = {
    {'M', 2, &SVGPathData::moveTo},         {'L', 2, &SVGPathData::lineTo},
    {'H', 1, &SVGPathData::horizontalLineTo}, {'V', 1, &SVGPathData::verticalLineTo},
    {'C', 6, &SVGPathData::cubicBezTo},     {'S', 4, &SVGPathData::cubicBezShortTo},
    {'Q', 4, &SVGPathData::quadBezTo},      {'T', 2, &SVGPathData::quadBezShortTo},
    {'A', 7, &SVGPathData::arcTo},          {'Z', 0, &SVGPathData::close},
};

const SVGPathData::CommandEntry* SVGPathData::findCommand(char letter) {
    const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (const CommandEntry& entry : kCommands) {
        if (entry.letter == upper) {
            return &entry;
        }
    }
    return nullptr;
}

SVGPathData::SVGPathData(const char* text) : cursor_(text) {}

std::optional<std::vector<SVGPathCommand>> SVGPathData::buildPathCommandSet() {
    while (nextPathCommand()) {
    }
    if (*cursor_ != '\0') {
        return std::nullopt;
    }
    return std::move(output_);
}

bool SVGPathData::nextPathCommand() {
    while (isSeparator(*cursor_)) {
        ++cursor_;
    }
    if (*cursor_ == '\0') {
        return false;
    }
    const bool atNumber = isNumberStart(*cursor_);
    if (!atNumber) {
        command_ = *cursor_;
    }
    const CommandEntry* entry = findCommand(command_);
    if (!entry) {
        ++cursor_;  // unknown letters, and the numbers after them, go one character at a time
        return true;
    }
    if (atNumber && entry->count == 0) {
        // A close takes no numbers; skip the one that follows it rather than repeat the close.
        float ignored;
        SVGAttributeParser::readNumber(cursor_, ignored);
        return true;
    }
    if (!atNumber) {
        ++cursor_;
    }
    if (!prepareCommandArgs(entry->count)) {
        return true;
    }
    const bool absolute = command_ >= 'A' && command_ <= 'Z';
    const bool result = (this->*entry->handler)(absolute);
    args_.clear();
    return result;
}

bool SVGPathData::prepareCommandArgs(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        while (isSeparator(*cursor_)) {
            ++cursor_;
        }
        float value = 0.0f;
        if (!isNumberStart(*cursor_) || !SVGAttributeParser::readNumber(cursor_, value)) {
            return false;
        }
        args_.push_back(value);
    }
    return args_.size() == count;
}

bool SVGPathData::moveTo(bool absolute) {
    const float x = absolute ? args_[0] : currentX_ + args_[0];
    const float y = absolute ? args_[1] : currentY_ + args_[1];
    output_.emplace_back();
    output_.back().moveTo(x, y);
    currentX_ = controlX_ = startX_ = x;
    currentY_ = controlY_ = startY_ = y;
    // Further number pairs are lines.
    command_ = absolute ? 'L' : 'l';
    return true;
}

void SVGPathData::lineToPoint(float x, float y) {
    output_.emplace_back();
    output_.back().lineTo(x, y);
    currentX_ = controlX_ = x;
    currentY_ = controlY_ = y;
}

bool SVGPathData::lineTo(bool absolute) {
    lineToPoint(absolute ? args_[0] : currentX_ + args_[0], absolute ? args_[1] : currentY_ + args_[1]);
    return true;
}

bool SVGPathData::horizontalLineTo(bool absolute) {
    lineToPoint(absolute ? args_[0] : currentX_ + args_[0], currentY_);
    return true;
}

bool SVGPathData::verticalLineTo(bool absolute) {
    lineToPoint(currentX_, absolute ? args_[0] : currentY_ + args_[0]);
    return true;
}

void SVGPathData::emitCubic(float x1, float y1, float x2, float y2, float x, float y) {
    output_.emplace_back();
    output_.back().cubicTo(x1, y1, x2, y2, x, y);
    controlX_ = x2;
    controlY_ = y2;
    currentX_ = x;
    currentY_ = y;
}

bool SVGPathData::cubicBezTo(bool absolute) {
    const float dx = absolute ? 0.0f : currentX_;
    const float dy = absolute ? 0.0f : currentY_;
    emitCubic(args_[0] + dx, args_[1] + dy, args_[2] + dx, args_[3] + dy, args_[4] + dx, args_[5] + dy);
    return true;
}

bool SVGPathData::cubicBezShortTo(bool absolute) {
    const float dx = absolute ? 0.0f : currentX_;
    const float dy = absolute ? 0.0f : currentY_;
    // The first control point reflects the last control point of whatever came before.
    emitCubic(2 * currentX_ - controlX_, 2 * currentY_ - controlY_, args_[0] + dx, args_[1] + dy, args_[2] + dx,
              args_[3] + dy);
    return true;
}

void SVGPathData::emitQuad(float x1, float y1, float x, float y) {
    output_.emplace_back();
    output_.back().quadTo(x1, y1, x, y);
    controlX_ = x1;
    controlY_ = y1;
    currentX_ = x;
    currentY_ = y;
}

bool SVGPathData::quadBezTo(bool absolute) {
    const float dx = absolute ? 0.0f : currentX_;
    const float dy = absolute ? 0.0f : currentY_;
    emitQuad(args_[0] + dx, args_[1] + dy, args_[2] + dx, args_[3] + dy);
    return true;
}

bool SVGPathData::quadBezShortTo(bool absolute) {
    const float dx = absolute ? 0.0f : currentX_;
    const float dy = absolute ? 0.0f : currentY_;
    emitQuad(2 * currentX_ - controlX_, 2 * currentY_ - controlY_, args_[0] + dx, args_[1] + dy);
    return true;
}

bool SVGPathData::arcTo(bool absolute) {
    // Radii and angle are kept as written; only the end point is relative.
    const float x = absolute ? args_[5] : currentX_ + args_[5];
    const float y = absolute ? args_[6] : currentY_ + args_[6];
    output_.emplace_back();
    output_.back().arcTo(args_[0], args_[1], args_[2], arcFlag(args_[3]), arcFlag(args_[4]), x, y);
    currentX_ = controlX_ = x;
    currentY_ = controlY_ = y;
    return true;
}

bool SVGPathData::close(bool) {
    // The pen returns to the start of the sub-path, so a relative command after the close
    // (typically "zm") is relative to that start, and a smooth curve there has no control
    // point to reflect.
    output_.emplace_back();
    output_.back().command = SVGPathCommand::kClose;
    currentX_ = controlX_ = startX_;
    currentY_ = controlY_ = startY_;
    return true;
}

template <>
std::optional<std::vector<SVGPathCommand>> SVGAttributeParser::parse() {
    SVGPathData data(cursor());
    std::optional<std::vector<SVGPathCommand>> commands = data.buildPathCommandSet();
    setCursor(data.cursor());
    return commands;
}
