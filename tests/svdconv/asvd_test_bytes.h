// Expected bytes of ".asvd" packages, built field by field in stored order for golden tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "svd_test_files.h"
#include "values/svg_path_command.h"

inline void appendI32(Bytes& out, int32_t value) { appendU32(out, static_cast<uint32_t>(value)); }

inline void appendString(Bytes& out, const std::string& text) {
    appendU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// Count, then each command: its code, then its argument count and arguments.
inline void appendCommands(Bytes& out, const std::vector<SVGPathCommand>& commands) {
    appendU32(out, static_cast<uint32_t>(commands.size()));
    for (const SVGPathCommand& command : commands) {
        out.push_back(command.command);
        appendU32(out, static_cast<uint32_t>(command.args.size()));
        for (float arg : command.args)
            appendFloat(out, arg);
    }
}

inline std::vector<SVGPathCommand> pathOf(std::initializer_list<std::pair<uint8_t, std::vector<float>>> commands) {
    std::vector<SVGPathCommand> result;
    for (const auto& [code, args] : commands)
        result.push_back({code, args});
    return result;
}

// "fill" paints: state Set, value present, kind, choice index 0, colour.
inline Bytes fillNone() { return {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}; }
inline Bytes fillBlack() { return {2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF}; }
inline Bytes fillColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {2, 0, 1, 0, 0, 0, 0, r, g, b, a}; }

// The initial style values with the given "fill": eleven properties, 74 bytes with a colour fill.
inline void appendStyle(Bytes& out, const Bytes& fill) {
    out.insert(out.end(), fill.begin(), fill.end());
    appendBytes(out, {2, 0, 0x00, 0x00, 0x80, 0x3F});              // fill-opacity 1
    appendBytes(out, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF});        // stroke none
    appendBytes(out, {2, 0, 0});                                   // butt
    appendBytes(out, {2, 0, 0});                                   // miter
    appendBytes(out, {2, 0, 0x00, 0x00, 0x80, 0x40});              // miter limit 4
    appendBytes(out, {2, 0, 0x00, 0x00, 0x80, 0x3F});              // stroke-opacity 1
    appendBytes(out, {2, 0, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0});  // stroke-width 1
    appendBytes(out, {2, 0, 0x00, 0x00, 0x80, 0x3F});              // opacity 1
    appendBytes(out, {2, 0, 0, 0, 0, 0xFF});                       // stop-color black
    appendBytes(out, {2, 0, 0x00, 0x00, 0x80, 0x3F});              // stop-opacity 1
}

// One drawing record; lengths and values beyond those given are 0, enums are 0, flag is 0.
struct ElementBytes {
    ElementBytes(uint32_t childCount, uint8_t type) : childCount(childCount), type(type) {}
    uint32_t childCount;
    uint8_t type;
    std::vector<float> lengths;  // unit 0 each
    std::vector<float> values;
    Bytes fill = fillBlack();
    std::string id;
    std::vector<SVGPathCommand> commands;
};

inline void appendElement(Bytes& out, const ElementBytes& e) {
    out.push_back(0);
    appendU32(out, e.childCount);
    out.push_back(e.type);
    for (size_t i = 0; i < 6; ++i) {
        appendFloat(out, i < e.lengths.size() ? e.lengths[i] : 0.0f);
        appendU32(out, 0);
    }
    for (size_t i = 0; i < 7; ++i)
        appendFloat(out, i < e.values.size() ? e.values[i] : 0.0f);
    appendBytes(out, {0, 0});
    appendStyle(out, e.fill);
    appendString(out, e.id);
    appendCommands(out, e.commands);
}

// Animated values: the choice index, then the alternative.
inline Bytes floatValue(float value) {
    Bytes out;
    appendU32(out, 0);
    appendFloat(out, value);
    return out;
}
inline Bytes colourValue(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {2, 0, 0, 0, r, g, b, a}; }
inline Bytes pathValue(const std::vector<SVGPathCommand>& commands) {
    Bytes out;
    appendU32(out, 3);
    appendCommands(out, commands);
    return out;
}

// One animation record; values default to three floats 0.
struct AnimationBytes {
    AnimationBytes(uint32_t childCount, uint8_t type) : childCount(childCount), type(type) {}
    uint32_t childCount;
    uint8_t type;
    std::string name;
    std::array<uint8_t, 4> enums{};
    std::array<int32_t, 3> ints{};
    std::array<Bytes, 3> values{floatValue(0), floatValue(0), floatValue(0)};
    std::vector<SVGPathCommand> commands;
};

inline void appendAnimation(Bytes& out, const AnimationBytes& a) {
    appendU32(out, a.childCount);
    out.push_back(a.type);
    appendString(out, a.name);
    out.insert(out.end(), a.enums.begin(), a.enums.end());
    for (int32_t value : a.ints)
        appendI32(out, value);
    for (const Bytes& value : a.values)
        out.insert(out.end(), value.begin(), value.end());
    appendCommands(out, a.commands);
}

inline Bytes packageBytes(const std::vector<ElementBytes>& elements, const std::vector<AnimationBytes>& animations) {
    Bytes out;
    appendU32(out, static_cast<uint32_t>(elements.size()));
    for (const ElementBytes& e : elements)
        appendElement(out, e);
    appendU32(out, static_cast<uint32_t>(animations.size()));
    for (const AnimationBytes& a : animations)
        appendAnimation(out, a);
    return out;
}
