// Shared steps of the converter tests: one PNG through a fresh QimFactor into a .qim file,
// and what the reader must give back for it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_files.h"
#include "qim_reader.h"
#include "support/temp_dir.h"

struct QimSettings {
    int format = 0;  // low 8 bits are used, as on the command line
    bool compress = false;
    bool tiled = false;
};

std::string describe(const QimSettings& settings);

// Decodes pngPath with a fresh converter, applies the settings and writes qimPath.
// Returns an empty string on success, else which step failed.
std::string convertPng(const std::string& pngPath, const std::string& qimPath, const QimSettings& settings);

// The pixels a reader gets back from a file of the given format for the decoded image bgra:
// format 5 keeps only alpha, format 3 has no alpha (the reader reports 255).
std::vector<uint8_t> expectedPixels(const std::vector<uint8_t>& bgra, uint8_t format);

// Number of distinct colour words (all four bytes) of a B, G, R, A buffer.
std::size_t countColours(const std::vector<uint8_t>& bgra);

// The palette holds each colour of the image once, in the order the colours first appear
// in raster order (alpha only for format 5).
::testing::AssertionResult paletteInFirstAppearanceOrder(const QimImage& qim, const std::vector<uint8_t>& bgra);

// Fixture: converts in-memory images in a fresh directory and reads the result back.
class QimFileTest : public ::testing::Test {
protected:
    // Writes image.png, converts it to image.qim and parses it; a failing step fails the test.
    QimImage convert(const TestImage& image, const QimSettings& settings);
    std::string pngPath() const { return dir.file("image.png"); }
    std::string qimPath() const { return dir.file("image.qim"); }

    TempDir dir;
    std::vector<uint8_t> fileBytes;  // the last file written by convert
};
