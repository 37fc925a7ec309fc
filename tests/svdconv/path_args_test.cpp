// The argument list of a path command: held in the record up to seven values, on the heap
// beyond, with the behaviour of a vector either way.
#include <gtest/gtest.h>

#include <vector>

#include "values/svg_path_args.h"

namespace {

std::vector<float> values(const SVGPathArgs& args) { return std::vector<float>(args.begin(), args.end()); }

TEST(PathArgsTest, ResizeKeepsValuesAndZeroesNewOnesAcrossTheInlineLimit) {
    const struct {
        size_t from;
        size_t to;
    } cases[] = {{2, 7}, {7, 2}, {3, 12}, {12, 3}, {12, 20}, {20, 9}, {9, 0}};
    for (const auto& c : cases) {
        SVGPathArgs args;
        for (size_t i = 0; i < c.from; ++i)
            args.push_back(static_cast<float>(i + 1));
        args.resize(c.to);
        std::vector<float> expected(c.to, 0.0f);
        for (size_t i = 0; i < std::min(c.from, c.to); ++i)
            expected[i] = static_cast<float>(i + 1);
        EXPECT_EQ(values(args), expected) << c.from << " -> " << c.to;
    }
}

TEST(PathArgsTest, CopiesCompareEqualAndStayIndependent) {
    for (size_t count : {0u, 2u, 7u, 8u, 15u}) {
        SVGPathArgs args;
        for (size_t i = 0; i < count; ++i)
            args.push_back(static_cast<float>(i) / 2);
        SVGPathArgs copy = args;
        EXPECT_EQ(copy, args) << count;
        copy.push_back(99);
        EXPECT_NE(copy, args) << count;
        EXPECT_EQ(args.size(), count);
        EXPECT_EQ(values(SVGPathArgs(values(args))), values(args)) << count;
    }
    EXPECT_NE(SVGPathArgs({1, 2}), SVGPathArgs({1, 3}));
}

// A short list assigned over a longer one moves back into the record; growing it again zeroes
// the new values rather than showing what the record held before.
TEST(PathArgsTest, AssignedShortListsReplaceAnyFormerList) {
    for (size_t count : {0u, 5u, 7u, 12u}) {
        SVGPathArgs args;
        for (size_t i = 0; i < count; ++i)
            args.push_back(static_cast<float>(i + 1));
        args.assign({8, 9});
        EXPECT_EQ(values(args), (std::vector<float>{8, 9})) << count;
        args.resize(4);
        EXPECT_EQ(values(args), (std::vector<float>{8, 9, 0, 0})) << count;
    }
}

}  // namespace
