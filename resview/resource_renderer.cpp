// ResourceRenderer: the extension table, the in-memory package round trip, and drawing a tree
// onto the Cairo canvas at the picture's size.
#include "resource_renderer.h"

#include <exception>
#include <memory>
#include <vector>

#include "cairo_canvas.h"
#include "package/cereal_config.h"
#include "path_text.h"
#include "picture_scaling.h"
#include "qim_decoder.h"
#include "svg/svg_svg.h"
#include "vector/xml_vector.h"

namespace {

// The two package kinds and the two document kinds differ only in whether they hold SVG or a
// vector drawable, which reaches renderPackage as its `vector` flag.
enum class InputKind { SVGDocument, VectorDocument, SVGPackage, VectorPackage, QimImage, Unknown };

// The one place that maps input extensions to readers.
InputKind inputKindOf(std::string_view extension) {
    // The match is exact and case-sensitive and includes the dot, so ".SVG" or "svg" is Unknown.
    if (extension == ".svg") return InputKind::SVGDocument;
    if (extension == ".xml") return InputKind::VectorDocument;
    if (extension == ".svd") return InputKind::SVGPackage;
    if (extension == ".asvd") return InputKind::VectorPackage;
    if (extension == ".qim") return InputKind::QimImage;
    return InputKind::Unknown;
}

RenderResult failure(std::string reason) { return {RenderResult::Failed, {}, std::move(reason), {}}; }

// An empty RGBA buffer from the canvas or the scaler is taken as an allocation that failed, so an
// empty result never counts as Rendered here.
RenderResult rendered(RgbaPicture picture) {
    if (picture.rgba.empty()) {
        return failure("the picture could not be made (out of memory)");
    }
    return {RenderResult::Rendered, std::move(picture), {}, {}};
}

RenderResult drawSVG(const SVGDOM& document, const SizeRequest& request) {
    if (!document.getRoot()) {
        return failure("holds no \"svg\" element");
    }
    const auto& root = static_cast<const SVGSVG&>(*document.getRoot());
    // A viewBox is min-x, min-y, width, height, so indices 2 and 3 are its size; any other count
    // gives 0, and documentSize then has only the width and height attributes.
    const float boxWidth = root.viewBox.size() == 4 ? root.viewBox[2] : 0.0f;
    const float boxHeight = root.viewBox.size() == 4 ? root.viewBox[3] : 0.0f;
    const PictureSize size = pictureSize(documentSize(root.width, root.height, boxWidth, boxHeight), request);
    CairoCanvas canvas(size.width, size.height);
    document.drawToRectDirectly(&canvas, 0, 0, float(size.width), float(size.height), nullptr);
    return rendered(canvas.pixels());
}

// The moments of an animated vector `request` asks for, drawn at `size`.
RenderResult drawAnimation(XMLAnimator& animator, PictureSize size, const RenderRequest& request) {
    const AnimationRequest& animation = request.animation;
    const XMLRunLength length = animator.getRunLength();
    const double span = coveredSpan(animation, length);
    RenderResult result;
    if (animation.kind == AnimationRequest::FilmStrip) {
        // The product is taken in 64 bits so that a large frame count cannot overflow before the
        // check, which comes before any strip is allocated.
        if (int64_t(size.width) * animation.frames > kMaxStripWidth) {
            return failure("a film strip of " + std::to_string(animation.frames) + " frames " +
                           std::to_string(size.width) + " pixels wide is wider than " + std::to_string(kMaxStripWidth) +
                           " pixels: ask for fewer frames or a smaller size");
        }
        result = rendered(drawFilmStrip(animator, size, filmStripTimes(animation.frames, span)));
    } else if (exceedsFrameLimit(span, animation.fps)) {
        return failure("the animation would take more than " + std::to_string(kMaxFrames) +
                       " frames: give a shorter --duration or a lower --fps");
    } else {
        // The frames go to the sink as they are drawn; `result` keeps its default status Rendered
        // with an empty picture, which the driver reads as a movie already delivered.
        drawFrames(animator, size, movieTimes(span, animation.fps), *request.movie);
    }
    // A strip that could not be allocated has status Failed and gets no note; a movie keeps the
    // default Rendered and does get one.
    if (result.status == RenderResult::Rendered) {
        result.note = endlessNote(animation, length);
    }
    return result;
}

// A vector drawable, or an animated vector as it stands before any animation starts unless a
// time or frames are asked for. A drawing without animations is drawn once.
RenderResult drawVector(XMLAnimator& animator, const RenderRequest& request) {
    if (!animator.getRoot()) {
        return failure("holds no \"vector\" drawing");
    }
    const auto& root = static_cast<const XMLVector&>(*animator.getRoot());
    const PictureSize size =
        pictureSize(documentSize(root.width, root.height, root.viewportWidth, root.viewportHeight), request.size);
    const AnimationRequest& animation = request.animation;
    // A vector with no animation sets is drawn once even when frames or a movie are asked for.
    if (animation.kind != AnimationRequest::Still && !animator.getSets().empty()) {
        return drawAnimation(animator, size, request);
    }
    // Without a time the drawing is left as it stands before any animation starts.
    if (animation.time) {
        animator.seek(*animation.time);
    }
    CairoCanvas canvas(size.width, size.height);
    animator.drawToRect(&canvas, 0, 0, float(size.width), float(size.height));
    return rendered(canvas.pixels());
}

}  // namespace

bool isRenderableExtension(std::string_view extension) { return inputKindOf(extension) != InputKind::Unknown; }

RenderResult ResourceRenderer::render(const std::string& path, const RenderRequest& request) {
    // A damaged package or a tree too large for memory fails this input only.
    try {
        const InputKind kind = inputKindOf(extensionOf(path));
        switch (kind) {
        case InputKind::SVGDocument:
            // The compiler writes its package into `compiled_`, which renderCompiled reads back
            // and then empties.
            return renderCompiled(compiler_.compileSVG(path, compiled_), false, request);
        case InputKind::VectorDocument:
            // `listed` lets the compiler pass over an ".xml" found in a directory that is no
            // vector drawable instead of failing it.
            return renderCompiled(compiler_.compileXML(path, compiled_, request.listed), true, request);
        case InputKind::SVGPackage:
        case InputKind::VectorPackage: {
            SVDPackage package;
            package.serializeFromFile(path);
            return renderPackage(package, kind == InputKind::VectorPackage, request);
        }
        case InputKind::QimImage:
            return renderQim(path, request.size);
        case InputKind::Unknown:
            break;
        }
        return failure("unknown extension (expected .svg, .xml, .svd, .asvd or .qim)");
    } catch (const cereal::Exception& error) {
        compiled_.clear();
        return failure(std::string("damaged package: ") + error.what());
    } catch (const std::exception& error) {
        compiled_.clear();
        return failure(error.what());
    }
}

RenderResult ResourceRenderer::renderCompiled(const SVDCompileResult& compiled,
                                              bool vector,
                                              const RenderRequest& request) {
    if (compiled.status != SVDCompileResult::Compiled) {
        compiled_.clear();
        // A PassedOver compile stays PassedOver, so the driver prints nothing for it; a null
        // reason becomes an empty text.
        return {compiled.status == SVDCompileResult::PassedOver ? RenderResult::PassedOver : RenderResult::Failed,
                {},
                compiled.reason ? compiled.reason : "",
                {}};
    }
    // Through the package's bytes, so that the picture is the one the written package gives.
    const std::vector<uint8_t> bytes = compiled_.serializeToBytes();
    // The bytes are already copied out, so the member can be emptied before the package is read
    // back from them.
    compiled_.clear();
    SVDPackage package;
    package.serializeFromBytes(bytes.data(), bytes.size());
    return renderPackage(package, vector, request);
}

RenderResult ResourceRenderer::renderPackage(SVDPackage& package, bool vector, const RenderRequest& request) {
    if (vector) {
        const std::unique_ptr<XMLAnimator> animator = parser_.buildAnimator(package);
        // A null animator is reported as records nested too deeply.
        return animator ? drawVector(*animator, request) : failure("nests records deeper than 256 levels");
    }
    const std::unique_ptr<SVGDOM> document = parser_.buildDOM(package);
    return document ? drawSVG(*document, request.size) : failure("nests records deeper than 256 levels");
}

RenderResult ResourceRenderer::renderQim(const std::string& path, const SizeRequest& request) {
    QimDecodeResult decoded = decodeQimFile(path);
    if (!decoded.ok()) {
        return failure(decoded.error);
    }
    RgbaPicture& picture = decoded.picture;
    // Own size keeps the exact decoded pixels; any other request scales from the image's own width
    // and height.
    if (request.kind == SizeRequest::Own) {
        return rendered(std::move(picture));
    }
    return rendered(scalePicture(picture, pictureSize({double(picture.width), double(picture.height)}, request)));
}
