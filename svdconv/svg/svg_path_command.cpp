// Builders of the absolute path command records.
#include "svg/svg_path_command.h"

// Each builder overwrites both the command code and the whole argument list, so a reused record
// keeps nothing of its previous command.
void SVGPathCommand::moveTo(float x, float y) {
    command = kMoveTo;
    args.assign({x, y});
}

void SVGPathCommand::lineTo(float x, float y) {
    command = kLineTo;
    args.assign({x, y});
}

void SVGPathCommand::cubicTo(float x1, float y1, float x2, float y2, float x, float y) {
    command = kCubicTo;
    args.assign({x1, y1, x2, y2, x, y});
}

void SVGPathCommand::quadTo(float x1, float y1, float x, float y) {
    command = kQuadTo;
    args.assign({x1, y1, x, y});
}

// Seven arguments in the order rx, ry, angle, largeArc, sweep, x, y. The flags are stored as
// floats exactly as passed, and SVGPathData passes them already reduced to 0 or 1.
void SVGPathCommand::arcTo(float rx, float ry, float angle, float largeArc, float sweep, float x, float y) {
    command = kArcTo;
    args.assign({rx, ry, angle, largeArc, sweep, x, y});
}
