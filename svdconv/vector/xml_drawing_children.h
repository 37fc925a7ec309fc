// The children of a drawing container ("vector", "group") that write drawing records.
#pragma once

#include <cstdint>

#include "svg/svg_element_children.h"

// Counted and dumped are the vectors, groups and paths among the children, also when a wrapper
// ("aapt:attr") holds them. Anything else writes no drawing record (an empty wrapper writes
// nothing; animation elements belong to the animation list), so counting it would make the
// reader take the records that follow for this container's children.
uint32_t countDrawingChildren(const SVGElementChildren& children);
void dumpDrawingChildren(const SVGElementChildren& children, SVDPackage* package);
