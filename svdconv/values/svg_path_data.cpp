// Path data reader: command letters, implicit repetition, relative and shorthand forms.
#include "values/svg_path_data.h"

#include <array>
#include <cstring>
#include <utility>

#include "values/svg_attribute_parser.h"

namespace {

bool isSeparator(char c) { return c == ',' || c == ' ' || (c >= '\t' && c <= '\r'); }

// Arc flags are written as 0 or 1; anything above a tiny threshold counts as set.
float arcFlag(float value) { return value > 0.000001f ? 1.0f : 0.0f; }

}  // namespace

const SVGPathData::CommandEntry SVGPathData::kCommands[] = {
    {'M', 2, &SVGPathData::moveTo},
    {'L', 2, &SVGPathData::lineTo},
    {'H', 1, &SVGPathData::horizontalLineTo},
    {'V', 1, &SVGPathData::verticalLineTo},
    {'C', 6, &SVGPathData::cubicBezTo},
    {'S', 4, &SVGPathData::cubicBezShortTo},
    {'Q', 4, &SVGPathData::quadBezTo},
    {'T', 2, &SVGPathData::quadBezShortTo},
    {'A', 7, &SVGPathData::arcTo},
    {'Z', 0, &SVGPathData::close},
};

const SVGPathData::CommandEntry* SVGPathData::findCommand(char letter) {
    // Asked once per command: one table indexed by the character answers at once.
    static const std::array<const CommandEntry*, 256> kByCharacter = [] {
        std::array<const CommandEntry*, 256> table{};
        for (const CommandEntry& entry : kCommands) {
            table[static_cast<unsigned char>(entry.letter)] = &entry;
            table[static_cast<unsigned char>(entry.letter - 'A' + 'a')] = &entry;
        }
        return table;
    }();
    return kByCharacter[static_cast<unsigned char>(letter)];
}

// A command takes about a dozen characters in typical path data; reserving for one in eight
// spares almost every path the reallocations of a growing list, for a little unused room.
SVGPathData::SVGPathData(const char* text) : cursor_(text) { output_.reserve(std::strlen(text) / 8 + 1); }

std::optional<std::vector<SVGPathCommand>> SVGPathData::buildPathCommandSet() {
    while (nextPathCommand()) {
    }
    if (*cursor_ != '\0') {
        return std::nullopt;
    }
    return std::move(output_);
}

// This and prepareCommandArgs are forced inline into buildPathCommandSet: the reading loop then
// saves its registers and loads its constants once per path rather than once per command.
[[gnu::always_inline]] inline bool SVGPathData::nextPathCommand() {
    while (isSeparator(*cursor_)) {
        ++cursor_;
    }
    if (*cursor_ == '\0') {
        return false;
    }
    const bool atNumber = SVGAttributeParser::isNumberStart(*cursor_);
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
    // command_ is one of the command letters here, so upper case is all below 'a'.
    const bool absolute = command_ < 'a';
    (this->*entry->handler)(absolute);
    return true;
}

[[gnu::always_inline]] inline bool SVGPathData::prepareCommandArgs(size_t count) {
    // The cursor lives in a local for the loop, so that it stays in a register.
    const char* p = cursor_;
    float* arg = args_;
    float* const end = args_ + count;
    for (; arg != end; ++arg) {
        while (isSeparator(*p)) {
            ++p;
        }
        // Tried first, the common plain decimal needs no test of its first character.
        if (const char* next = SVGAttributeParser::readPlainDecimal(p, *arg)) {
            p = next;
            continue;
        }
        // Through a copy, so that the loop's own cursor is never stored for the call.
        const char* number = p;
        if (!SVGAttributeParser::isNumberStart(*p) || !SVGAttributeParser::readOtherNumber(number, *arg)) {
            break;
        }
        p = number;
    }
    cursor_ = p;
    if (arg != end) {
        blocked_ = blocked_ || arg != args_;
        return false;
    }
    return !blocked_;
}

float SVGPathData::argX(size_t index, bool absolute) const {
    return absolute ? args_[index] : currentX_ + args_[index];
}

float SVGPathData::argY(size_t index, bool absolute) const {
    return absolute ? args_[index] : currentY_ + args_[index];
}

SVGPathCommand& SVGPathData::emit(float controlX, float controlY, float x, float y, CurveKind kind) {
    controlX_ = controlX;
    controlY_ = controlY;
    controlKind_ = kind;
    currentX_ = x;
    currentY_ = y;
    output_.emplace_back();
    return output_.back();
}

float SVGPathData::smoothX(CurveKind kind) const {
    return controlKind_ == kind ? 2 * currentX_ - controlX_ : currentX_;
}

float SVGPathData::smoothY(CurveKind kind) const {
    return controlKind_ == kind ? 2 * currentY_ - controlY_ : currentY_;
}

void SVGPathData::moveTo(bool absolute) {
    const float x = argX(0, absolute);
    const float y = argY(1, absolute);
    emit(x, y, x, y).moveTo(x, y);
    startX_ = x;
    startY_ = y;
    // Further number pairs are lines.
    command_ = absolute ? 'L' : 'l';
}

void SVGPathData::lineTo(bool absolute) {
    const float x = argX(0, absolute);
    const float y = argY(1, absolute);
    emit(x, y, x, y).lineTo(x, y);
}

void SVGPathData::horizontalLineTo(bool absolute) {
    const float x = argX(0, absolute);
    const float y = currentY_;
    emit(x, y, x, y).lineTo(x, y);
}

void SVGPathData::verticalLineTo(bool absolute) {
    const float x = currentX_;
    const float y = argY(0, absolute);
    emit(x, y, x, y).lineTo(x, y);
}

void SVGPathData::emitCubic(float x1, float y1, size_t index, bool absolute) {
    const float x2 = argX(index, absolute);
    const float y2 = argY(index + 1, absolute);
    const float x = argX(index + 2, absolute);
    const float y = argY(index + 3, absolute);
    emit(x2, y2, x, y, CurveKind::kCubic).cubicTo(x1, y1, x2, y2, x, y);
}

void SVGPathData::cubicBezTo(bool absolute) { emitCubic(argX(0, absolute), argY(1, absolute), 2, absolute); }

void SVGPathData::cubicBezShortTo(bool absolute) {
    // After anything but C or S (a quadratic curve included) the first control point is the
    // current point, as SVG and Android draw it.
    emitCubic(smoothX(CurveKind::kCubic), smoothY(CurveKind::kCubic), 0, absolute);
}

void SVGPathData::emitQuad(float x1, float y1, size_t index, bool absolute) {
    const float x = argX(index, absolute);
    const float y = argY(index + 1, absolute);
    emit(x1, y1, x, y, CurveKind::kQuad).quadTo(x1, y1, x, y);
}

void SVGPathData::quadBezTo(bool absolute) { emitQuad(argX(0, absolute), argY(1, absolute), 2, absolute); }

void SVGPathData::quadBezShortTo(bool absolute) {
    // Only after Q or T is there a quadratic control point to reflect.
    emitQuad(smoothX(CurveKind::kQuad), smoothY(CurveKind::kQuad), 0, absolute);
}

void SVGPathData::arcTo(bool absolute) {
    // Radii and angle are kept as written; only the end point is relative.
    const float x = argX(5, absolute);
    const float y = argY(6, absolute);
    emit(x, y, x, y).arcTo(args_[0], args_[1], args_[2], arcFlag(args_[3]), arcFlag(args_[4]), x, y);
}

void SVGPathData::close(bool) {
    // The pen returns to the start of the sub-path, so a relative command after the close
    // (typically "zm") is relative to that start, and a smooth curve there has no control
    // point to reflect.
    emit(startX_, startY_, startX_, startY_).command = SVGPathCommand::kClose;
}

template <>
std::optional<std::vector<SVGPathCommand>> SVGAttributeParser::parse() {
    SVGPathData data(cursor());
    std::optional<std::vector<SVGPathCommand>> commands = data.buildPathCommandSet();
    setCursor(data.cursor());
    return commands;
}
