// The fill rule of a path element in its package record: one enumeration byte, read back as a
// set "fill-rule" property.
#pragma once

#include <cstdint>

#include "gfx/path.h"

// Every attached element holds a fill rule (the root starts with "nonzero"); a path dumped on its
// own, outside any document, writes "nonzero" too.
template <class Element>
uint8_t storedFillRule(const Element& path) {
    return static_cast<uint8_t>(path.style.fillRule.value.value_or(tavix::gfx::Path::FillRule::NonZero));
}

template <class Element>
void restoreFillRule(Element& path, uint8_t rule) {
    path.style.fillRule.setValue(static_cast<tavix::gfx::Path::FillRule>(rule));
}
