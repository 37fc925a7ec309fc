// SVGPathCommand: one absolute path command, as path data is kept in memory and in packages.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "values/svg_path_args.h"

struct SVGPathCommand {
    // Command codes; the argument order of each is that of the builder function below.
    static constexpr uint8_t kMoveTo = 1;
    static constexpr uint8_t kLineTo = 2;
    static constexpr uint8_t kCubicTo = 5;
    static constexpr uint8_t kQuadTo = 7;
    static constexpr uint8_t kArcTo = 9;
    static constexpr uint8_t kClose = 10;

    uint8_t command = 0;
    SVGPathArgs args;

    // Each sets the code and puts the arguments in the (empty) argument list. The path reader
    // calls one for every command it reads, so they are inline.
    void moveTo(float x, float y) { set(kMoveTo, {x, y}); }
    void lineTo(float x, float y) { set(kLineTo, {x, y}); }
    void cubicTo(float x1, float y1, float x2, float y2, float x, float y) { set(kCubicTo, {x1, y1, x2, y2, x, y}); }
    void quadTo(float x1, float y1, float x, float y) { set(kQuadTo, {x1, y1, x, y}); }
    // largeArc and sweep are 1.0 or 0.0.
    void arcTo(float rx, float ry, float angle, float largeArc, float sweep, float x, float y) {
        set(kArcTo, {rx, ry, angle, largeArc, sweep, x, y});
    }

    bool operator==(const SVGPathCommand& other) const { return command == other.command && args == other.args; }
    bool operator!=(const SVGPathCommand& other) const { return !(*this == other); }

private:
    void set(uint8_t code, std::initializer_list<float> values) {
        command = code;
        args.assign(values);
    }
};
