// Style sheets: the CSS reader (rules, selectors, specificity, declarations, what it skips) and
// the cascade as documents are read (selector kinds, ranking, presentation attributes < sheet
// < "style" attribute, inheritance, sheets anywhere in the document, warnings).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"
#include "svg_parser.h"
#include "values/style_sheet.h"

namespace {

// A sheet as text: one line per rule, "selector (ids,classes,types) @first declaration's number {name:value ...}".
std::string describe(const StyleSheet& sheet) {
    std::string text;
    for (const StyleSheet::Rule& rule : sheet.rules()) {
        const StyleSheet::Selector& selector = rule.selector;
        for (size_t i = 0; i < selector.compounds.size(); ++i) {
            // combinators[i - 1] joins compound i - 1 to compound i, so there is one fewer
            // combinator than compounds; Child prints as " > " and any other combinator as a
            // single space.
            if (i > 0) text += selector.combinators[i - 1] == StyleSheet::Combinator::Child ? " > " : " ";
            const StyleSheet::Compound& compound = selector.compounds[i];
            // A compound without a type prints as "*", so the selector ".a" reads back as "*.a
            // (0,1,0)".
            text += compound.type.empty() ? "*" : compound.type;
            // The id is written before the classes whatever the source order, which is why
            // "path.a#b" comes back as "path#b.a".
            if (!compound.id.empty()) text += "#" + compound.id;
            for (const std::string& name : compound.classes)
                text += "." + name;
        }
        // Specificity packs three counts ten bits apiece: ids from bit 20 up, classes in bits 10
        // to 19, types in bits 0 to 9. For "path.a#b" that is 1 << 20 | 1 << 10 | 1 = 1049601,
        // printed as (1,1,1).
        const uint32_t s = selector.specificity;
        text += " (" + std::to_string(s >> 20) + "," + std::to_string(s >> 10 & 1023) + "," + std::to_string(s & 1023) +
                ") @" + std::to_string(rule.firstDeclaration) + " {";
        // Declarations live in one list for the whole sheet, and a rule names only a run of it;
        // rules from one selector list therefore share the same "@" start.
        for (uint32_t i = 0; i < rule.declarationCount; ++i) {
            const StyleSheet::Declaration& declaration = sheet.declaration(rule.firstDeclaration + i);
            // An "!important" declaration shows as a trailing "!".
            text +=
                (i > 0 ? " " : "") + declaration.name + ":" + declaration.value + (declaration.important ? "!" : "");
        }
        text += "}\n";
    }
    return text;
}

TEST(StyleSheetReader, RulesSelectorsAndDeclarations) {
    struct Case {
        const char* name;
        const char* css;
        const char* rules;
        const char* losses;
    };
    // The expected texts show names lowercased ("FILL" becomes fill), empty declarations and
    // non-presentation properties dropped, and numbering that continues across rules ("b" starts
    // at @2 after a's two declarations). The unsupported list yields ten losses: eight bad
    // selectors, the dangling "a >" and the empty entry. The stray "}" merges into " b" and spoils
    // that selector.
    const Case cases[] = {
        {"comments", "/* a { fill: red } */ .a /* x */ { fill: /**/ red } /* open", "*.a (0,1,0) @0 {fill:red}\n", ""},
        {"selector list and combinators",
         "path.a#b, g  .c > rect , *{stroke:blue}",
         "path#b.a (1,1,1) @0 {stroke:blue}\ng *.c > rect (0,1,2) @0 {stroke:blue}\n* (0,0,0) @0 {stroke:blue}\n",
         ""},
        {"declarations with and without trailing semicolon",
         "a{fill:red;stroke:blue} b{ FILL : #fff ; ; }",
         "a (0,0,1) @0 {fill:red stroke:blue}\nb (0,0,1) @2 {fill:#fff}\n",
         ""},
        {"important, unknown and empty declarations",
         ".a{fill:red ! IMPORTANT;text-align:left;stroke:;d:path('M0 0')}",
         "*.a (0,1,0) @0 {fill:red!}\n",
         ""},
        {"a rule without presentation declarations is not kept",
         "a{text-align:left} b{fill:red}",
         "b (0,0,1) @0 {fill:red}\n",
         ""},
        {"at-rules are skipped",
         "@charset \"utf-8\"; @import url(x.css); @media print { a { fill: red } } "
         "@font-face { font-family: x } b { fill: blue }",
         "b (0,0,1) @0 {fill:blue}\n",
         "style-sheet at-rule x3"},
        {"unsupported selectors are skipped alone",
         "a:hover, [x=y], a + b, a ~ b, svg|rect, .1x, #a#b, a::after, "
         "a >, , .ok { fill: red }",
         "*.ok (0,1,0) @0 {fill:red}\n",
         "unsupported style-sheet selector x10"},
        {"HTML comment markers and an unclosed block",
         "<!-- a{fill:red} --> b{fill:blue",
         "a (0,0,1) @0 {fill:red}\nb (0,0,1) @1 {fill:blue}\n",
         ""},
        {"a brace in a string stays in its value; a stray one spoils the next rule",
         "a{fill:url(\"#x}\")} } b{stroke:red}",
         "a (0,0,1) @0 {fill:url(\"#x}\")}\n",
         "unsupported style-sheet selector x1"},
    };
    // Each case gets a fresh sheet and loss record, so neither the numbering nor the loss counts
    // carry over from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StyleSheet sheet;
        ConversionLosses losses;
        sheet.read(c.css, losses);
        EXPECT_EQ(describe(sheet), c.rules);
        EXPECT_EQ(losses.summary(), c.losses);
    }
}

TEST(StyleSheetReader, DeclarationsAreNumberedOverEverySheetRead) {
    StyleSheet sheet;
    ConversionLosses losses;
    // The hover rule is dropped whole and uses no number, so "a" still starts at @0.
    sheet.read("a:hover{fill:red} a{fill:red}", losses);
    // A second read appends to the same sheet and its declarations continue from @1.
    sheet.read("b{fill:blue}", losses);
    EXPECT_EQ(describe(sheet), "a (0,0,1) @0 {fill:red}\nb (0,0,1) @1 {fill:blue}\n");
    // clear() empties the rules and restarts numbering, so "c" is back at @0.
    sheet.clear();
    sheet.read("c{fill:red}", losses);
    EXPECT_EQ(describe(sheet), "c (0,0,1) @0 {fill:red}\n");
}

std::string hex(const SVGColor& color) {
    // Eight bytes hold "#rrggbb" plus its terminating NUL exactly; alpha is not printed.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red, color.green, color.blue);
    return text;
}

std::string paintText(const SVGProperty<SVGPaint>& paint) {
    // A paint counts as shown only when it is Set and holds a value; anything else reads "unset".
    if (paint.state != PropertyState::Set || !paint.value) return "unset";
    if (paint.value->kind == SVGPaint::None) return "none";
    if (paint.value->kind == SVGPaint::Reference) return "url";
    // Any kind other than None and Reference is read as a colour; std::get throws
    // std::bad_variant_access if the variant holds something else.
    return hex(std::get<SVGColor>(paint.value->value));
}

struct Expected {
    const char* id;
    const char* fill;
    const char* stroke = nullptr;  // not checked when null
};

// Reads `text` (from a file when `fromFile`) and checks the fill and stroke of elements by id.
void expectPaints(const std::string& text, std::initializer_list<Expected> expected, bool fromFile = false) {
    SVGParser parser;
    TempDir dir;
    std::unique_ptr<SVGDOM> document =
        fromFile ? parser.createSVGDOM(dir.write("in.svg", text)) : parser.createSVGDOM(text.data(), text.size());
    // ASSERT returns early from this void helper, so no lookup runs on a null document.
    ASSERT_TRUE(document);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const SVGElement* element = document->findElementById(e.id);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(paintText(element->style.fill), e.fill);
        if (e.stroke) {
            EXPECT_EQ(paintText(element->style.stroke), e.stroke);
        }
    }
}

// Elements no fill rule reaches, the root included, come out #000000. Descendant steps may skip
// levels, as with i5 two groups below g.outer, while child steps may not, which is why i6 and i11
// miss. Class lists split on any whitespace, tabs included, and match in any order, as with i4 and
// i8. path.a (0,1,1) outranks .a (0,1,0) for i2, and #i3 outranks both.
TEST(StyleSheetCascade, EachSelectorKindSelectsItsElements) {
    const std::string text = R"svg(<svg id="root"><style>
        rect { fill: #000001 }
        .a { fill: #000002 }
        #i3 { fill: #000003 }
        path.a { fill: #000004 }
        * { stroke: #0000ff }
        g.outer circle { fill: #000005 }
        g.outer > ellipse { fill: #000006 }
        .b.c { fill: #000007 }
        svg > g > g > polyline { fill: #000008 }
        </style>
        <rect id="i1"/>
        <path id="i2" class="a"/>
        <circle id="i3" class="a"/>
        <polygon id="i4" class="  a	x "/>
        <g class="outer" id="g1">
          <g id="g2"><circle id="i5"/><ellipse id="i6"/><polyline id="i10"/></g>
          <ellipse id="i7"/>
          <polyline id="i11"/>
        </g>
        <line id="i8" class="c b"/>
        <line id="i9" class="b"/>
        <circle id="i12"/>
        </svg>)svg";
    expectPaints(text,
                 {{"root", "#000000", "#0000ff"},
                  {"i1", "#000001", "#0000ff"},
                  {"i2", "#000004"},
                  {"i3", "#000003"},
                  {"i4", "#000002"},
                  {"i5", "#000005"},
                  {"i6", "#000000"},
                  {"i7", "#000006"},
                  {"i8", "#000007"},
                  {"i9", "#000000"},
                  {"i10", "#000008"},
                  {"i11", "#000000"},
                  {"i12", "#000000"}});
}

// Traced: "x" takes the id rule (1,0,0) over .k.k2 (0,2,0). p3 takes .k.k2 over .k, whatever its
// class order. p1 has two .k rules at (0,1,0), so the later #000005 wins, and likewise the later
// path stroke #000006. p4 matches only the type rules.
TEST(StyleSheetCascade, SpecificityThenSourceOrder) {
    const std::string text = R"svg(<svg><style>
        #x { fill: #000001 }
        .k.k2 { fill: #000002 }
        path { fill: #000003; stroke: #000003 }
        .k { fill: #000004 }
        .k { fill: #000005 }
        path { stroke: #000006 }
        </style>
        <path id="p1" class="k"/>
        <path id="x" class="k k2"/>
        <path id="p3" class="k2 k"/>
        <path id="p4"/>
        </svg>)svg";
    expectPaints(text,
                 {{"p1", "#000005", "#000006"}, {"x", "#000001"}, {"p3", "#000002"}, {"p4", "#000003", "#000006"}});
}

// Presentation attributes < sheet < "style" attribute < "!important" sheet declarations, wherever
// the attributes stand in the tag; properties the sheet sets are inherited like any other.
TEST(StyleSheetCascade, AttributesSheetStyleAndInheritance) {
    const std::string text = R"svg(<svg><style>
        .s { fill: #000002; stroke: #000002 }
        .imp { fill: #000009 !important }
        </style>
        <path id="c1" fill="#000001"/>
        <path id="c2" class="s" fill="#000001"/>
        <path id="c3" style="fill:#000003" class="s" fill="#000001"/>
        <path id="c4" class="s imp" style="fill:#000003"/>
        <g class="s" id="g"><path id="c5"/><path id="c6" fill="#000007"/><g><path id="c7"/></g></g>
        </svg>)svg";
    // c3 shows the "style" attribute beating the sheet even though it is written before "class",
    // while its stroke still comes from the sheet. c4 shows "!important" beating "style". c6's own
    // attribute beats the fill it would inherit from the group's sheet rule, and c7 inherits that
    // fill through an unstyled group.
    expectPaints(text,
                 {{"c1", "#000001"},
                  {"c2", "#000002", "#000002"},
                  {"c3", "#000003", "#000002"},
                  {"c4", "#000009"},
                  {"c5", "#000002", "#000002"},
                  {"c6", "#000007", "#000002"},
                  {"c7", "#000002"}});
}

// Where the sheet stands and how its text is written.
TEST(StyleSheetCascade, SheetsAnywhereInTheirWrittenForms) {
    struct Case {
        const char* name;
        const char* text;
        const char* fill;  // of the element "t"
    };
    // A sheet applies to the whole document wherever it stands, even after the shapes it styles.
    // "&gt;" outside CDATA becomes ">" before the CSS is read. With two sheets, equal specificity
    // leaves the later sheet's rule in force, and an empty style element leaves the attribute fill
    // alone.
    const Case cases[] = {
        {"in defs", R"(<svg><defs><style>.a{fill:#000001}</style></defs><path id="t" class="a"/></svg>)", "#000001"},
        {"after the shapes", R"(<svg><path id="t" class="a"/><style>.a{fill:#000001}</style></svg>)", "#000001"},
        {"CDATA with a child combinator",
         "<svg><style type=\"text/css\"><![CDATA[\n svg > .a { fill: #000001 } ]]></style><path id=\"t\" "
         "class=\"a\"/></svg>",
         "#000001"},
        {"references outside CDATA",
         R"(<svg><style>svg &gt; .a { fill: #000001 }</style><path id="t" class="a"/></svg>)",
         "#000001"},
        {"two sheets in source order",
         R"(<svg><style>.a{fill:#000001}</style><path id="t" class="a"/><style>.a{fill:#000002}</style></svg>)",
         "#000002"},
        {"an empty style element", R"(<svg><style/><path id="t" class="a" fill="#000003"/></svg>)", "#000003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPaints(c.text, {{"t", c.fill}});
        // Every form is checked once parsed from memory and once read from a file.
        expectPaints(c.text, {{"t", c.fill}}, true);
    }
}

TEST(StyleSheetCascade, WhatCannotBeAppliedIsReported) {
    // The @media block counts as one at-rule loss. The selector list counts two unsupported
    // selectors and keeps no rule, which leaves only ".a" to apply.
    const std::string text = R"svg(<svg><style>
        @media (min-width: 10px) { .a { fill: #000005 } }
        .a:first-child, rect[width] { fill: #000006 }
        .a { fill: #000001 }
        </style><path id="t" class="a"/></svg>)svg";
    for (bool fromFile : {false, true}) {
        SVGParser parser;
        TempDir dir;
        std::unique_ptr<SVGDOM> document =
            fromFile ? parser.createSVGDOM(dir.write("in.svg", text)) : parser.createSVGDOM(text.data(), text.size());
        EXPECT_EQ(paintText(document->findElementById("t")->style.fill), "#000001");
        // The summary lists each loss kind as "name xN", joined by ", ".
        EXPECT_EQ(parser.getLosses().summary(), "style-sheet at-rule x1, unsupported style-sheet selector x2");
        // The next document starts without the sheet.
        const std::string plain = R"(<svg><path id="t" class="a"/></svg>)";
        // The same parser is reused: the sheet and losses of the previous document must not reach
        // this one, so the class no longer selects anything.
        document = parser.createSVGDOM(plain.data(), plain.size());
        EXPECT_EQ(paintText(document->findElementById("t")->style.fill), "#000000");
        EXPECT_TRUE(parser.getLosses().empty());
    }
}

// Selectors against a deep document: every ancestor chain is tried without backtracking.
TEST(StyleSheetCascade, DeepDocumentsAndLongSelectors) {
    // As deep as a document may nest: the root, the groups and the paths.
    constexpr int kGroups = XMLDOMBuilder::kMaxDepth - 2;
    // The first selector needs a path whose parent is a g with at least seven more g ancestors.
    // The second needs path#u two g levels deep, and both hold at the bottom of the nesting.
    std::string text = "<svg><style>g g g g g g g g > path { fill: #000001 } g > g > path#u { fill: #000002 }</style>";
    for (int i = 0; i < kGroups; ++i)
        text += "<g>";
    text += R"(<path id="t"/><path id="u"/>)";
    for (int i = 0; i < kGroups; ++i)
        text += "</g>";
    text += "</svg>";
    expectPaints(text, {{"t", "#000001"}, {"u", "#000002"}});
}

}  // namespace
