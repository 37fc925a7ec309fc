// The framework path of a list of path commands: what shapes and vector-drawable paths draw.
#pragma once

#include <vector>

#include "gfx/path.h"
#include "values/svg_path_command.h"

// One segment per command, arguments as stored (flags of an arc as 1 or 0). A command whose code
// is unknown or whose argument list is too short is left out; the fill rule is non-zero.
tavix::gfx::Path outlineOf(const std::vector<SVGPathCommand>& commands);
