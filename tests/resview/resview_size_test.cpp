// The size of a picture: a document's own size from its lengths and box, and the fitting of it
// into the size the command line asks for.
#include <gtest/gtest.h>

#include "picture_size.h"

namespace {

// One row: the document's width and height lengths with their units, its box size (0 means no
// box), and the own size expected in pixels.
struct OwnSizeCase {
    const char* name;
    SVGLength width;
    SVGLength height;
    float boxWidth;
    float boxHeight;
    double expectedWidth;
    double expectedHeight;
};

// Worked rows: 1 in and 2.54 cm are each 96 px, and 72 pt and 6 pc are each one inch. A missing
// height takes the box aspect, 48 * 12 / 24 = 24, and a missing width gives 30 * 20 / 10 = 60. A
// box of width 0 counts as no box, so the width becomes 100. Em lengths give no size, so both
// sides become 100.
const OwnSizeCase kOwnSizes[] = {
    {"PlainNumbers", {20, SVGLength::Number}, {10, SVGLength::Px}, 0, 0, 20, 10},
    {"InchesAndCentimetresAt96PerInch", {1, SVGLength::In}, {2.54f, SVGLength::Cm}, 0, 0, 96, 96},
    {"PointsAndPicas", {72, SVGLength::Pt}, {6, SVGLength::Pc}, 0, 0, 96, 96},
    {"BoxWithoutSize", {}, {}, 24, 12, 24, 12},
    {"PercentagesFallBackToTheBox", {100, SVGLength::Percent}, {50, SVGLength::Percent}, 30, 20, 30, 20},
    {"MissingHeightFollowsTheBoxAspect", {48, SVGLength::Number}, {}, 24, 12, 48, 24},
    {"MissingWidthFollowsTheBoxAspect", {}, {30, SVGLength::Px}, 20, 10, 60, 30},
    {"NegativeLengthsAreNoSize", {-5, SVGLength::Number}, {-5, SVGLength::Number}, 8, 8, 8, 8},
    {"EmptyBoxIsNoBox", {}, {16, SVGLength::Number}, 0, 10, 100, 16},
    {"NothingGives100", {2, SVGLength::Em}, {}, 0, 0, 100, 100},
};

class DocumentSizeTest : public ::testing::TestWithParam<OwnSizeCase> {};

// A tolerance is used because float unit factors such as 2.54f cm do not land exactly on 96.
TEST_P(DocumentSizeTest, ComesFromAbsoluteLengthsThenTheBox) {
    const OwnSizeCase& row = GetParam();
    const DocumentSize size = documentSize(row.width, row.height, row.boxWidth, row.boxHeight);
    EXPECT_NEAR(size.width, row.expectedWidth, 1e-3);
    EXPECT_NEAR(size.height, row.expectedHeight, 1e-3);
}

// Each row's name becomes the test name, so names must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Documents, DocumentSizeTest, ::testing::ValuesIn(kOwnSizes), [](const auto& info) {
    return std::string(info.param.name);
});

struct PictureSizeCase {
    const char* name;
    DocumentSize own;
    SizeRequest request;
    int width;
    int height;
};

// Rounding gives 20.4 → 20 and 9.6 → 10, and 0.2 is raised to 1. 40000 x 20000 scales to the cap
// and keeps its 2:1 shape. Fitting 24 x 12 into 48 x 48 doubles it to 48 x 24. For 5 x 3 into 3 x
// 3 the scale is 0.6, giving 3 x 1.8 → 2. For 100 x 1 into 5 the height becomes 0.05 and is raised
// to 1.
const PictureSizeCase kPictureSizes[] = {
    {"OwnSizeRounded", {20.4, 9.6}, {}, 20, 10},
    {"OwnSizeAtLeastOnePixel", {0.2, 0.4}, {}, 1, 1},
    {"OwnSizeBeyondTheCapIsFittedIntoIt", {40000, 20000}, {}, kMaxPictureSide, kMaxPictureSide / 2},
    {"FitWide", {24, 12}, {SizeRequest::Fit, 48, 48}, 48, 24},
    {"FitTall", {12, 24}, {SizeRequest::Fit, 48, 48}, 24, 48},
    {"FitRounds", {5, 3}, {SizeRequest::Fit, 3, 3}, 3, 2},
    {"FitKeepsAtLeastOnePixel", {100, 1}, {SizeRequest::Fit, 5, 5}, 5, 1},
    {"ExactIgnoresTheAspect", {24, 12}, {SizeRequest::Exact, 9, 30}, 9, 30},
};

class PictureSizeTest : public ::testing::TestWithParam<PictureSizeCase> {};

TEST_P(PictureSizeTest, FollowsTheRequest) {
    const PictureSizeCase& row = GetParam();
    const PictureSize size = pictureSize(row.own, row.request);
    EXPECT_EQ(size.width, row.width);
    EXPECT_EQ(size.height, row.height);
}

INSTANTIATE_TEST_SUITE_P(Requests, PictureSizeTest, ::testing::ValuesIn(kPictureSizes), [](const auto& info) {
    return std::string(info.param.name);
});

}  // namespace
