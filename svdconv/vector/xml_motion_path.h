// Motion paths sampled into the points an object animator moves its target through.
#pragma once

#include <vector>

#include "values/svg_path_command.h"
#include "vector/xml_object_animate.h"

// Points along the path's outline with the fraction of its length at which each lies: every
// corner, and points along curves no further apart than a small step, so that straight
// interpolation between them stays on the curve. Empty for a path without length.
std::vector<XMLMotionPoint> sampleMotionPath(const std::vector<SVGPathCommand>& commands);
