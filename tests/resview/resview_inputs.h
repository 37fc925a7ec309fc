// Small inputs of every kind resview reads, written into a test's temporary directory, and the
// runs of the program over them.
#pragma once

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

// An SVG document 20 x 10 and a vector drawable 24 x 12 (its own size in dp), each filled with
// opaque red; an animated vector 8 x 8, red until its animation turns it blue then green; a .qim
// image 5 x 3 whose top left pixel is translucent red (255, 0, 0, 128) and the rest opaque green.
extern const char* const kIconSvg;
extern const char* const kDrawableXml;
extern const char* const kAnimatedXml;
constexpr int kQimWidth = 5;
constexpr int kQimHeight = 3;

// Writes icon.svg, drawable.xml, animated.xml, image.qim and empty.svg ("<svg/>", nothing drawn)
// into `dir`.
void writeInputs(const TempDir& dir);

// Runs resview with `args` in `workingDir`.
ProgramRun resview(const std::vector<std::string>& args, const std::string& workingDir);

// Every regular file below `dir`, relative, in name order.
std::vector<std::string> filesBelow(const std::string& dir);
