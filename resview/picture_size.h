// The pixel size of a picture: the document's own size, or the size the command line asks for.
#pragma once

#include "values/svg_length.h"

// The largest side a picture may have, asked for or taken from a document: large enough for any
// icon or screen, small enough that a stray size in a document cannot exhaust memory.
constexpr int kMaxPictureSide = 16384;

struct PictureSize {
    int width = 0;
    int height = 0;
};

struct SizeRequest {
    enum Kind {
        Own,    // the document's size, a .qim image's pixel size
        Fit,    // the larger side `width` pixels, keeping the aspect ratio
        Exact,  // `width` x `height` pixels
    };
    Kind kind = Own;
    int width = 0;
    int height = 0;
};

// The own size of a document: its absolute width and height (pixels at 96 per inch), a missing
// side taken from the aspect ratio of `box` (the view box or viewport, 0 x 0 when there is none),
// else the box itself, else 100 for each side still unknown.
struct DocumentSize {
    double width;
    double height;
};
DocumentSize documentSize(const SVGLength& width, const SVGLength& height, float boxWidth, float boxHeight);

// The picture of something `own` large, as `request` asks: each side rounded, at least 1 pixel.
// An own size beyond kMaxPictureSide is fitted into it.
PictureSize pictureSize(DocumentSize own, const SizeRequest& request);
