// Path commands into a framework path.
#include "values/svg_path_outline.h"

namespace {

// The number of arguments each command code takes; 0 for codes that are not commands.
size_t argumentCount(uint8_t code) {
    // Only codes that carry arguments are listed; a close and any code not listed give 0, which
    // the caller treats as nothing to add.
    switch (code) {
    case SVGPathCommand::kMoveTo:
    case SVGPathCommand::kLineTo:
        return 2;
    case SVGPathCommand::kCubicTo:
        return 6;
    case SVGPathCommand::kQuadTo:
        return 4;
    case SVGPathCommand::kArcTo:
        return 7;
    default:
        return 0;
    }
}

}  // namespace

tavix::gfx::Path outlineOf(const std::vector<SVGPathCommand>& commands) {
    tavix::gfx::Path path;
    for (const SVGPathCommand& command : commands) {
        // Handled before the count test, because argumentCount gives 0 for a close and it would
        // otherwise be skipped as unknown.
        if (command.command == SVGPathCommand::kClose) {
            path.close();
            continue;
        }
        const size_t count = argumentCount(command.command);
        // A list shorter than its code needs would be read past its end below, so such a record
        // adds no segment, like an unknown code.
        if (count == 0 || command.args.size() < count) {
            continue;
        }
        const float* a = command.args.data();
        switch (command.command) {
        case SVGPathCommand::kMoveTo:
            path.moveTo(a[0], a[1]);
            break;
        case SVGPathCommand::kLineTo:
            path.lineTo(a[0], a[1]);
            break;
        case SVGPathCommand::kCubicTo:
            path.cubicTo(a[0], a[1], a[2], a[3], a[4], a[5]);
            break;
        case SVGPathCommand::kQuadTo:
            path.quadTo(a[0], a[1], a[2], a[3]);
            break;
        default:
            // Only kArcTo reaches this case, since every other code was skipped or matched above;
            // any nonzero flag counts as set, so the reader's 1.0 and 0.0 become true and false.
            path.arcTo(a[0], a[1], a[2], a[3] != 0.0f, a[4] != 0.0f, a[5], a[6]);
            break;
        }
    }
    return path;
}
