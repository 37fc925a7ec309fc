// Fuzz target: CSS text read as two style sheets of one document (the second numbers its
// declarations after the first's), with the rule invariants the cascade relies on checked, and
// the whole text read again as one selector.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "values/style_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ConversionLosses losses;
    StyleSheet sheet;
    sheet.read(text, losses);
    sheet.read(text, losses);
    for (const StyleSheet::Rule& rule : sheet.rules()) {
        const StyleSheet::Selector& selector = rule.selector;
        if (selector.compounds.empty() || selector.combinators.size() + 1 != selector.compounds.size() ||
            rule.declarationCount == 0) {
            abort();
        }
        for (uint32_t i = 0; i < rule.declarationCount; ++i) {
            const StyleSheet::Declaration& declaration = sheet.declaration(rule.firstDeclaration + i);
            if (declaration.name.empty() || declaration.value.empty()) {
                abort();
            }
        }
    }
    losses.summary();

    StyleSheet::Selector selector;
    StyleSheet::parseSelector(text, selector);
    return 0;
}
