// RecordingCanvas: a canvas that paints nothing and keeps every call with its arguments, so
// tests can check what a drawing pass asked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gfx/canvas.h"

class RecordingCanvas : public tavix::gfx::Canvas {
public:
    // Each recorded call is one entry; args keeps the numeric arguments in parameter order and
    // stays empty for save, restore, restoreLayer and drawPath.
    struct Call {
        std::string name;
        std::vector<float> args;
        // For the draw calls: a copy of the style and, for drawPath, the path drawn.
        std::optional<tavix::gfx::Style> style;
        // Only drawPath sets this, and it points at the caller's Path rather than a copy, so it is
        // valid only while that path lives; the style, by contrast, is copied into the entry.
        const tavix::gfx::Path* path = nullptr;
    };

    void save() override { record("save", {}); }
    void restore() override { record("restore", {}); }
    void translate(float dx, float dy) override { record("translate", {dx, dy}); }
    void scale(float sx, float sy) override { record("scale", {sx, sy}); }
    // The matrix is flattened into six floats in the order a, b, c, d, e, f, so tests compare it
    // like any other argument list.
    void concat(const tavix::gfx::Matrix& m) override { record("concat", {m.a, m.b, m.c, m.d, m.e, m.f}); }
    void clipRect(float x, float y, float width, float height) override { record("clipRect", {x, y, width, height}); }
    void saveLayer(float x, float y, float width, float height) override { record("saveLayer", {x, y, width, height}); }
    void restoreLayer() override { record("restoreLayer", {}); }
    void drawRect(const tavix::gfx::Style& style, float x, float y, float width, float height) override {
        record("drawRect", {x, y, width, height}, &style);
    }
    void drawRoundRect(
        const tavix::gfx::Style& style, float x, float y, float width, float height, float rx, float ry) override {
        record("drawRoundRect", {x, y, width, height, rx, ry}, &style);
    }
    void drawLine(const tavix::gfx::Style& style, float x1, float y1, float x2, float y2) override {
        record("drawLine", {x1, y1, x2, y2}, &style);
    }
    void drawCircle(const tavix::gfx::Style& style, float cx, float cy, float r) override {
        record("drawCircle", {cx, cy, r}, &style);
    }
    void drawOval(const tavix::gfx::Style& style, float cx, float cy, float rx, float ry) override {
        record("drawOval", {cx, cy, rx, ry}, &style);
    }
    void drawPath(const tavix::gfx::Path& path, const tavix::gfx::Style& style) override {
        // The path is not part of args; a test reads it through the entry's path pointer.
        record("drawPath", {}, &style);
        // record has just pushed the new entry, so back() is this drawPath call; the pointer is
        // set afterwards because record takes no path.
        calls.back().path = &path;
    }

    // The call names in order.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Call& call : calls) {
            result.push_back(call.name);
        }
        return result;
    }

    // Entries are appended in call order and never removed, so a canvas reused across passes holds
    // the calls of all of them.
    std::vector<Call> calls;

private:
    // Non-draw calls pass no style, which leaves the entry's style empty; draw calls pass one,
    // which is copied so it outlives the caller's argument.
    void record(const char* name, std::vector<float> args, const tavix::gfx::Style* style = nullptr) {
        Call call{name, std::move(args), std::nullopt, nullptr};
        if (style) {
            call.style = *style;
        }
        calls.push_back(std::move(call));
    }
};
