// Path data: absolute records, resolved relative and shorthand forms, and unreadable text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "values/svg_attribute_parser.h"
#include "values/svg_path_data.h"

namespace {

using Commands = std::vector<SVGPathCommand>;

Commands readPath(const char* text) {
    SVGAttributeParser parser(text);
    std::optional<Commands> commands = parser.parse<Commands>();
    EXPECT_TRUE(commands.has_value()) << text;
    EXPECT_EQ(*parser.cursor(), '\0') << text;
    return commands.value_or(Commands{});
}

std::string describe(const Commands& commands) {
    std::string out;
    for (const SVGPathCommand& c : commands) {
        out += std::to_string(c.command) + ":";
        for (float a : c.args) {
            out += " " + std::to_string(a);
        }
        out += "; ";
    }
    return out;
}

struct PathCase {
    const char* text;
    Commands expected;
};

TEST(SVGPathDataTest, ReadsCommands) {
    const PathCase cases[] = {
        {"M10 20 30 40", {{1, {10, 20}}, {2, {30, 40}}}},
        {"m10 20 30 40", {{1, {10, 20}}, {2, {40, 60}}}},
        {"m1 1 2 2 3 3", {{1, {1, 1}}, {2, {3, 3}}, {2, {6, 6}}}},
        {"M0 0 h10 v10 H0 z", {{1, {0, 0}}, {2, {10, 0}}, {2, {10, 10}}, {2, {0, 10}}, {10, {}}}},
        {"M5 5 V0 h-5 v5", {{1, {5, 5}}, {2, {5, 0}}, {2, {0, 0}}, {2, {0, 5}}}},
        {"M0 0 C1 2 3 4 5 6 c1 1 2 2 3 3", {{1, {0, 0}}, {5, {1, 2, 3, 4, 5, 6}}, {5, {6, 7, 7, 8, 8, 9}}}},
        {"M0 0 Q10 0 10 10 T20 20", {{1, {0, 0}}, {7, {10, 0, 10, 10}}, {7, {10, 20, 20, 20}}}},
        {"M1 1 q1 0 2 2 t2 2", {{1, {1, 1}}, {7, {2, 1, 3, 3}}, {7, {4, 5, 5, 5}}}},
        {"M0 0 C0 10 10 10 10 0 s10 -10 20 0",
         {{1, {0, 0}}, {5, {0, 10, 10, 10, 10, 0}}, {5, {10, -10, 20, -10, 30, 0}}}},
        {"M0 0 A5 5 0 1 0 10 0", {{1, {0, 0}}, {9, {5, 5, 0, 1, 0, 10, 0}}}},
        {"M10 10 a5 5 30 0 1 10 0", {{1, {10, 10}}, {9, {5, 5, 30, 0, 1, 20, 10}}}},
        {"M0 0 A-1 0 -30 0.0000001 0.5 2 2", {{1, {0, 0}}, {9, {-1, 0, -30, 0, 1, 2, 2}}}},
        {"M1,2,3,4", {{1, {1, 2}}, {2, {3, 4}}}},
        {"M.5.5-1-1", {{1, {0.5f, 0.5f}}, {2, {-1, -1}}}},
        {"M1e2-3\t\n\r\v\f,L4 5", {{1, {100, -3}}, {2, {4, 5}}}},
        // An incomplete command blocks every later one; one that stopped before its first
        // number does not.
        {"M0 0 L10 M5 5 L6 6", {{1, {0, 0}}}},
        {"M0 0 L1", {{1, {0, 0}}}},
        {"M L10 10", {{2, {10, 10}}}},
        {"10 20 M0 0", {{1, {0, 0}}}},
        {"M0 0 X5 L1 1", {{1, {0, 0}}, {2, {1, 1}}}},
        // A close returns to the start of the sub-path: what follows is relative to that start.
        {"M1 1 L10 10 z l5 5", {{1, {1, 1}}, {2, {10, 10}}, {10, {}}, {2, {6, 6}}}},
        {"M1 1 L3 1 Z m1 1 l1 0 z", {{1, {1, 1}}, {2, {3, 1}}, {10, {}}, {1, {2, 2}}, {2, {3, 2}}, {10, {}}}},
        {"M0 0 Q5 5 10 0 z T4 0", {{1, {0, 0}}, {7, {5, 5, 10, 0}}, {10, {}}, {7, {0, 0, 4, 0}}}},
        // Numbers after a close are skipped.
        {"M0 0 Z 5 -6.5e1 L1 1", {{1, {0, 0}}, {10, {}}, {2, {1, 1}}}},
        {"M0 0 z1 2", {{1, {0, 0}}, {10, {}}}},
        // A lone sign reads as 0 and is passed.
        {"M 10 -", {{1, {10, 0}}}},
        {"", {}},
        {" ,\t", {}},
        {"hello", {}},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(describe(readPath(c.text)), describe(c.expected)) << c.text;
    }
}

// A smooth curve reflects the previous control point only when the previous command drew the
// same kind of curve (C or S before S, Q or T before T); otherwise its first control point is
// the current point. Only the smooth command's record is compared.
TEST(SVGPathDataTest, SmoothCurvesReflectOnlyTheirOwnKind) {
    const PathCase cases[] = {
        {"M0 0 C0 10 10 10 10 0 S20 -10 30 0", {{5, {10, -10, 20, -10, 30, 0}}}},
        {"M0 0 C0 10 10 10 10 0 S20 -10 30 0 S40 10 50 0", {{5, {40, 10, 40, 10, 50, 0}}}},
        {"M0 0 Q10 0 10 10 S30 30 40 40", {{5, {10, 10, 30, 30, 40, 40}}}},
        {"M0 0 Q10 0 10 10 T20 20 S30 30 40 40", {{5, {20, 20, 30, 30, 40, 40}}}},
        {"M0 0 L10 0 S20 10 30 0", {{5, {10, 0, 20, 10, 30, 0}}}},
        {"M5 5 S10 10 20 0", {{5, {5, 5, 10, 10, 20, 0}}}},
        {"M0 0 A5 5 0 0 1 10 0 S20 10 30 0", {{5, {10, 0, 20, 10, 30, 0}}}},
        {"M0 0 Q10 0 10 10 T20 20", {{7, {10, 20, 20, 20}}}},
        {"M0 0 Q10 0 10 10 T20 20 T30 30", {{7, {30, 20, 30, 30}}}},
        {"M0 0 C0 10 10 10 10 0 T20 0", {{7, {10, 0, 20, 0}}}},
        {"M0 0 C0 10 10 10 10 0 S20 -10 30 0 T40 0", {{7, {30, 0, 40, 0}}}},
        {"M0 0 T10 0 T20 0", {{7, {20, 0, 20, 0}}}},
        // Relative forms: the same rule, the arguments offset by the current point.
        {"m0 0 q10 0 10 10 s20 20 30 30", {{5, {10, 10, 30, 30, 40, 40}}}},
        {"m0 0 c0 10 10 10 10 0 t10 0", {{7, {10, 0, 20, 0}}}},
    };
    for (const PathCase& c : cases) {
        const Commands commands = readPath(c.text);
        ASSERT_FALSE(commands.empty()) << c.text;
        EXPECT_EQ(describe({commands.back()}), describe(c.expected)) << c.text;
    }
}

TEST(SVGPathDataTest, EndsOnEveryTextWithBoundedOutput) {
    std::string closes = "M0 0 Z";
    for (int i = 0; i < 10000; ++i) {
        closes += " 1";
    }
    EXPECT_EQ(readPath(closes.c_str()).size(), 2u);

    std::string blocked = "M0 0 L1";
    for (int i = 0; i < 10000; ++i) {
        blocked += " L1 2 z";
    }
    EXPECT_EQ(readPath(blocked.c_str()).size(), 1u);
}

TEST(SVGPathDataTest, BuildsRecords) {
    SVGPathCommand arc;
    arc.arcTo(1, 2, 3, 1, 0, 6, 7);
    EXPECT_EQ(arc, (SVGPathCommand{SVGPathCommand::kArcTo, {1, 2, 3, 1, 0, 6, 7}}));
    SVGPathCommand cubic;
    cubic.cubicTo(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(cubic, (SVGPathCommand{SVGPathCommand::kCubicTo, {1, 2, 3, 4, 5, 6}}));
}

}  // namespace
