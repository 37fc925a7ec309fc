// writePng: an RgbaPicture written as an 8-bit RGBA PNG through the output that appears only when
// complete.
#pragma once

#include <optional>
#include <string>

#include "rgba_picture.h"

// Writes `image` to `target`. Returns the reason of a failure, in which case no file was made and
// whatever `target` held is untouched; nothing on success.
std::optional<std::string> writePng(const std::string& target, const RgbaPicture& image);
