// SVGPathData: reads SVG path data ("d", "android:pathData") into absolute path command records.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "values/svg_path_command.h"

// Relative commands, horizontal and vertical lines and the smooth curve forms are resolved
// while reading, so the records use only the codes of SVGPathCommand. Text that cannot be read
// is dropped; reading never fails. One object reads one text, once.
class SVGPathData {
public:
    explicit SVGPathData(const char* text);
    SVGPathData(const SVGPathData&) = delete;
    SVGPathData& operator=(const SVGPathData&) = delete;

    // The commands of the whole text; the cursor ends on the text's terminating NUL. Call once:
    // the list is moved out.
    std::optional<std::vector<SVGPathCommand>> buildPathCommandSet();

    const char* cursor() const { return cursor_; }

private:
    struct CommandEntry {
        char letter;   // upper-case form; the lower-case one is the relative command
        size_t count;  // numbers taken by one command
        void (SVGPathData::*handler)(bool absolute);
    };
    static const CommandEntry kCommands[];
    // The entry of a command letter of either case, or null.
    static const CommandEntry* findCommand(char letter);

    // Reads one command (or steps over one unreadable character); false at the end of the text.
    bool nextPathCommand();
    // Collects `count` numbers into the argument buffer; false when they are not all there, and
    // from then on always false once a command stopped after some of its numbers (see blocked_).
    bool prepareCommandArgs(size_t count);

    // Handlers: `absolute` is true for the upper-case letter. Each emits one record and updates
    // the current point and the last control point.
    void moveTo(bool absolute);
    void lineTo(bool absolute);
    void horizontalLineTo(bool absolute);
    void verticalLineTo(bool absolute);
    void cubicBezTo(bool absolute);
    void cubicBezShortTo(bool absolute);
    void quadBezTo(bool absolute);
    void quadBezShortTo(bool absolute);
    void arcTo(bool absolute);
    void close(bool absolute);

    // Argument `index` as an absolute x or y coordinate: relative ones are offset by the
    // current point as it was before the command.
    float argX(size_t index, bool absolute) const;
    float argY(size_t index, bool absolute) const;
    // The kind of curve a command drew: a smooth curve reflects only a control point of its own
    // kind.
    enum class CurveKind { kNone, kCubic, kQuad };

    // Appends an empty record for the caller to fill; (x, y) becomes the current point and
    // (controlX, controlY) the last control point, of a curve of the given kind.
    SVGPathCommand& emit(float controlX, float controlY, float x, float y, CurveKind kind = CurveKind::kNone);
    // The first control point of a smooth curve of the given kind: the last control point
    // reflected through the current point when the previous command drew that kind of curve,
    // else the current point.
    float smoothX(CurveKind kind) const;
    float smoothY(CurveKind kind) const;
    // Emit a curve with the given first control point; the other points are the arguments
    // from `index` on.
    void emitCubic(float x1, float y1, size_t index, bool absolute);
    void emitQuad(float x1, float y1, size_t index, bool absolute);

    const char* cursor_;
    char command_ = 0;  // the last command character seen
    // The longest command (an arc) takes seven numbers.
    static constexpr size_t kMaxArgs = 7;
    float args_[kMaxArgs] = {};
    // Set once a command stopped after some of its numbers: those numbers would stay in front of
    // the next command's, so no command completes any more; the rest of the text is still read.
    bool blocked_ = false;
    float currentX_ = 0.0f;
    float currentY_ = 0.0f;
    float controlX_ = 0.0f;
    float controlY_ = 0.0f;
    CurveKind controlKind_ = CurveKind::kNone;  // what drew the last control point
    float startX_ = 0.0f;                       // where the current sub-path began; a close returns there
    float startY_ = 0.0f;
    // Collects the commands; handed out as the result.
    std::vector<SVGPathCommand> output_;
};
