// Name tables: the grouped index finds exactly the row a scan of the table finds.
#include "values/svg_element_attribute_table.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct Row {
    std::string_view name;
    int number;
};

// Repeated names (the first one wins), names sharing a first byte, names sharing a group (first
// byte plus five times the length, modulo 64: "fill" and "abcde"), a byte above 127 and the empty name.
constexpr Row kRows[] = {
    {"fill", 0},
    {"fill-rule", 1},
    {"stroke", 2},
    {"fill", 3},
    {"android:name", 4},
    {"\xc3\xa9t\xc3\xa9", 5},
    {"", 6},
    {"stroke-width", 7},
    {"android:fillColor", 8},
    {"", 9},
    {"abcde", 10},
};

TEST(NameTable, IndexFindsWhatTheScanFinds) {
    const SVGNamedRowIndex index(kRows);
    for (std::string_view name : {"fill",
                                  "fill-rule",
                                  "stroke",
                                  "android:name",
                                  "\xc3\xa9t\xc3\xa9",
                                  "",
                                  "stroke-width",
                                  "android:fillColor",
                                  "fil",
                                  "fills",
                                  "android:",
                                  "x",
                                  "\xc3",
                                  "d",
                                  "abcde",
                                  "abcdf"}) {
        SCOPED_TRACE(name);
        const Row* scanned = findNamedRow(kRows, name);
        EXPECT_EQ(index.find(name), scanned);
        if (scanned) {
            EXPECT_EQ(scanned->name, name);
        }
    }
    EXPECT_EQ(index.find("fill")->number, 0);
    EXPECT_EQ(index.find("")->number, 6);
    EXPECT_EQ(index.find("fil"), nullptr);
}

}  // namespace
