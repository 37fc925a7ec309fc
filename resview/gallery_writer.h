// The gallery of a directory or union file: every picture and vector it holds drawn into a
// folder (still pictures as PNG, animated vectors as animated WebP, PNG images copied) with the
// index.html that shows them.
#pragma once

#include <ostream>

struct ResviewOptions;

// Writes the gallery of `options.inputs[0]` into `options.gallery`. One line per file that could
// not be drawn goes to `errors`; the page still shows it. Returns the exit status.
int writeGallery(const ResviewOptions& options, std::ostream& errors);
