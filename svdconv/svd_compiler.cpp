// SVDCompiler: parse, let the tree go as it is dumped, and the reasons a document fails.
#include "svd_compiler.h"

#include <memory>

namespace {

SVDCompileResult failure(const char* reason) { return {SVDCompileResult::Failed, reason}; }

static_assert(XMLDOMBuilder::kMaxDepth == 256, "the message below names the depth");
constexpr char kTooDeep[] = "nests elements deeper than 256 levels";

}  // namespace

SVDCompileResult SVDCompiler::compileSVG(const std::string& path, SVDPackage& package) {
    std::unique_ptr<SVGDOM> document = parser_.createSVGDOM(path);
    if (!document) {
        return failure(parser_.wasTooDeep() ? kTooDeep : "cannot be read");
    }
    if (!document->getRoot()) {
        return failure("holds no \"svg\" element");
    }
    // The document goes after this dump: its records may take its path commands over.
    document->getRoot()->releaseInTree();
    document->dumpToSvd(&package);
    return {};
}

SVDCompileResult SVDCompiler::compileXML(const std::string& path, SVDPackage& package, bool listed) {
    std::unique_ptr<XMLAnimator> animator = parser_.createXMLAnimator(path);
    const std::string& first = parser_.getFirstElementName();
    // Decided by the first element's name before the read result: a listed ".xml" that cannot
    // be read has none and is passed over too, as the folder's other files are.
    if (listed && first != "vector" && first != "animated-vector") {
        return {SVDCompileResult::PassedOver};
    }
    if (!animator) {
        return failure(parser_.wasTooDeep() ? kTooDeep : "cannot be read");
    }
    if (!animator->getRoot()) {
        // An animated vector naming its drawing in another file ("@drawable/...") too.
        return failure("holds no \"vector\" drawing");
    }
    animator->getRoot()->releaseInTree();
    animator->dumpToSvd(&package);
    return {};
}
