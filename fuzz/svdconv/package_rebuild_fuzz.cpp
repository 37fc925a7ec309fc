// Fuzz target: package files read back into element trees, both as an SVG document and as an
// animated vector; the rebuilt trees are written again and the animator is bound and started.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "package/cereal_config.h"
#include "package/svd_package.h"
#include "svg_parser.h"

namespace {

// The reader takes a path: one scratch file per process, removed at exit.
const std::string& scratchPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/package_rebuild_fuzz_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) {
            abort();
        }
        close(fd);
        static std::string kept = pattern;
        atexit([] { remove(kept.c_str()); });
        return kept;
    }();
    return path;
}

bool writeScratch(const uint8_t* data, size_t size) {
    FILE* file = fopen(scratchPath().c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = fwrite(data, 1, size, file) == size;
    return fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeScratch(data, size)) {
        return 0;
    }
    SVGParser parser;
    try {
        if (std::unique_ptr<SVGDOM> document = parser.createSVGDOMBySVD(scratchPath())) {
            SVDPackage again;
            document->dumpToSvd(&again);
            document->findElementById("a");
        }
    } catch (const cereal::Exception&) {
    }
    try {
        if (std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimatorBySVD(scratchPath())) {
            SVDPackage again;
            animator->dumpToSvd(&again);
            animator->animateStart();
            animator->getWidth();
        }
    } catch (const cereal::Exception&) {
    }
    return 0;
}
