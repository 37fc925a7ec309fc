// SVDCompiler: one ".svg" document or ".xml" vector drawable compiled into its package, the step
// svdconv writes out and resview draws, so that both always hold the same package.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "package/svd_package.h"
#include "svg_parser.h"

struct SVDCompileResult {
    enum Status {
        Compiled,
        PassedOver,  // a listed ".xml" that is no vector drawable: another kind of resource
        Failed,
    };
    Status status = Compiled;
    const char* reason = nullptr;  // why it failed, as svdconv reports it
};

class SVDCompiler {
public:
    // Appends the package of the SVG document at `path` to `package`.
    SVDCompileResult compileSVG(const std::string& path, SVDPackage& package);
    // Appends the package of the vector drawable or animated vector at `path` to `package`,
    // its references to other resource files followed. `listed`: the file was found in a
    // directory, where ".xml" files that are no vector drawable (layouts, colours, ...) are
    // passed over.
    SVDCompileResult compileXML(const std::string& path, SVDPackage& package, bool listed);
    // The same from text in memory (an entry of a union file): references to other resource
    // files are not followed.
    SVDCompileResult compileSVG(const char* data, size_t length, SVDPackage& package);
    SVDCompileResult compileXML(const char* data, size_t length, SVDPackage& package, bool listed);
    // What the last document compiled lost on its way into its package.
    const ConversionLosses& getLosses() const { return parser_.getLosses(); }

private:
    SVDCompileResult dumpSVG(std::unique_ptr<SVGDOM> document, SVDPackage& package);
    SVDCompileResult dumpXML(std::unique_ptr<XMLAnimator> animator, SVDPackage& package, bool listed);

    SVGParser parser_;
};
