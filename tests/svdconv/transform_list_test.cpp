// Transform lists: each function's matrix, their order, and malformed lists.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "values/svg_attribute_parser.h"
#include "values/svg_matrix.h"
#include "values/svg_transform_list.h"

namespace {

using Values = std::array<float, 6>;

// One transform list as written in an attribute, with the six matrix entries it must give; an
// empty expectation means the parse must fail.
struct TransformCase {
    const char* text;
    std::optional<Values> expected;  // a, b, c, d, e, f; none for a malformed list
};

// The cases fix the order of composition: "translate(10,20) scale(2)" gives e, f = 10, 20 but
// "scale(2) translate(10,20)" gives 20, 40, so the rightmost function acts on a point first. For
// two matrices [1 3 5; 2 4 6]·[6 4 2; 5 3 1], a = 1·6 + 3·5 = 21 and e = 1·2 + 3·1 + 5 = 10.
TEST(SVGTransformListTest, ReadsTransformLists) {
    // The cosine and sine of 45 degrees as a float, the entries of rotate(-45).
    const float s45 = 0.70710677f;
    const TransformCase cases[] = {
        {"translate(10,20) scale(2)", Values{2, 0, 0, 2, 10, 20}},
        {"scale(2) translate(10,20)", Values{2, 0, 0, 2, 20, 40}},
        {"matrix(1 2 3 4 5 6)", Values{1, 2, 3, 4, 5, 6}},
        {"matrix(1 2 3 4 5 6) matrix(6 5 4 3 2 1)", Values{21, 32, 13, 20, 10, 14}},
        {"translate(5)", Values{1, 0, 0, 1, 5, 0}},
        {"translateX(5)", Values{1, 0, 0, 1, 5, 0}},
        {"scale(2 3)", Values{2, 0, 0, 3, 0, 0}},
        {"rotate(90)", Values{0, 1, -1, 0, 0, 0}},
        {"rotate(90 10 10)", Values{0, 1, -1, 0, 20, 0}},
        {"rotate(-45)", Values{s45, -s45, s45, s45, 0, 0}},
        {"skewX(45)", Values{1, 0, 1, 1, 0, 0}},
        {"skewY(45)", Values{1, 1, 0, 1, 0, 0}},
        {"translate(1e1,-.5e1)", Values{1, 0, 0, 1, 10, -5}},
        // Anything that is not a keyword is passed over, including numbers before a parenthesis.
        {"translate 5 (1 2)", Values{1, 0, 0, 1, 1, 2}},
        {"foo(1,2) scale(3)", Values{3, 0, 0, 3, 0, 0}},
        {"none", Values{1, 0, 0, 1, 0, 0}},
        {"", Values{1, 0, 0, 1, 0, 0}},
        {" \t,", Values{1, 0, 0, 1, 0, 0}},
        // Malformed: a wrong count or a missing parenthesis fails the whole list.
        {"rotate(45 10)", std::nullopt},
        {"matrix(1 2 3 4 5)", std::nullopt},
        {"scale(1 2 3)", std::nullopt},
        {"skewX()", std::nullopt},
        {"skewY(1 2)", std::nullopt},
        {"translate()", std::nullopt},
        {"scale()", std::nullopt},
        {"translate(1) scale", std::nullopt},
        {"scale(2", std::nullopt},
    };
    // Each text goes through the generic attribute parser's matrix reading rather than through the
    // transform list directly.
    for (const TransformCase& c : cases) {
        SVGAttributeParser parser(c.text);
        const std::optional<std::shared_ptr<SVGMatrix>> result = parser.parse<std::shared_ptr<SVGMatrix>>();
        // Success or failure is compared first; on a mismatch the test stops and names the text.
        ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.text;
        if (!result) {
            continue;
        }
        // Every successful parse yields a matrix, even for an empty list or "none", which give the
        // identity.
        ASSERT_NE(*result, nullptr) << c.text;
        const SVGMatrix& m = **result;
        const Values actual{m.a, m.b, m.c, m.d, m.e, m.f};
        // The tolerance absorbs the float rounding of the trigonometric cases.
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], (*c.expected)[i], 1e-5f) << c.text << " value " << i;
        }
    }
}

// For rotate(33 10 -7), the point (10, -7) is mapped through x' = a·x + c·y + e and y' = b·x + d·y
// + f, and must come back to itself.
TEST(SVGTransformListTest, RotationAboutAPointKeepsThatPoint) {
    const std::shared_ptr<SVGMatrix> m = *SVGTransformList("rotate(33 10 -7)").buildTransform();
    EXPECT_NEAR(m->a * 10 + m->c * -7 + m->e, 10, 1e-4f);
    EXPECT_NEAR(m->b * 10 + m->d * -7 + m->f, -7, 1e-4f);
}

}  // namespace
