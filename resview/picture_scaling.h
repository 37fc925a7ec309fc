// Pictures resized and laid over a background, for the sizes and backgrounds resview is asked for.
#pragma once

#include "gfx/svg_color.h"
#include "picture_size.h"
#include "rgba_picture.h"

// `source` drawn into a picture of `size` by Cairo (its good filter, edges extended, so that
// the border keeps its colour); an empty picture when Cairo cannot make the surfaces.
RgbaPicture scalePicture(const RgbaPicture& source, PictureSize size);

// Lays `picture` over a plain `background` ("over" compositing of straight-alpha colours).
void layOverBackground(RgbaPicture& picture, SVGColor background);
