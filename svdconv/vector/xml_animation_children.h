// Which children of an animation element ("set", "objectAnimator") write animation records.
#pragma once

#include <memory>

#include "svg/svg_element.h"

// The element whose records stand for `child` in the animation list: `child` itself, or what an
// "aapt:attr" wrapper holds, when that is a set, an object animator or a path interpolator.
// Null for anything else: an empty wrapper writes nothing, and a drawing element would write
// into the drawing list, so counting either would make a reader take the records that follow
// for the parent's children.
SVGElement* animationRecordWriter(const std::shared_ptr<SVGElement>& child);
