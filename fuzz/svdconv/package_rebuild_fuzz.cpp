// Fuzz target: package files read back into element trees, both as an SVG document and as an
// animated vector; the rebuilt trees are written again and the animator is bound and started.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../scratch_folder.h"
#include "package/cereal_config.h"
#include "package/svd_package.h"
#include "svg_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader takes a path.
    const std::string path = fuzz::scratchPath("package");
    if (!fuzz::writeScratch(path, data, size)) {
        return 0;
    }
    SVGParser parser;
    try {
        if (std::unique_ptr<SVGDOM> document = parser.createSVGDOMBySVD(path)) {
            SVDPackage again;
            document->dumpToSvd(&again);
            document->findElementById("a");
        }
    } catch (const cereal::Exception&) {
    }
    try {
        if (std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimatorBySVD(path)) {
            SVDPackage again;
            animator->dumpToSvd(&again);
            animator->animateStart();
            animator->getWidth();
        }
    } catch (const cereal::Exception&) {
    }
    return 0;
}
