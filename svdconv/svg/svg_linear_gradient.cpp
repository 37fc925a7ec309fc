// Linear gradient: its vector attributes, package record, and the framework gradient built from
// them.
#include "svg/svg_linear_gradient.h"

#include <utility>

#include "gfx/gradient.h"
#include "gfx/matrix.h"
#include "package/svd_element.h"
#include "package/svd_package.h"
#include "svg/svg_draw_context.h"
#include "values/svg_element_attribute_table.h"

namespace {

// Lengths as parts of the unit square: a percentage becomes a fraction, a number stays.
constexpr SVGLengthMeasure kUnitSquare{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

// Each end handler also sets its bit in `given`. borrowFrom later reads those bits to decide what
// a gradient that refers to this one may take.
bool SVGLinearGradient::onSetAttribute(const char* name, const char* value) {
    static const SVGAttributeHandler<SVGLinearGradient> kHandlers[] = {
        {"x1", &SVGLinearGradient::handleEnd<&SVGLinearGradient::x1, kStartX>},
        {"y1", &SVGLinearGradient::handleEnd<&SVGLinearGradient::y1, kStartY>},
        {"x2", &SVGLinearGradient::handleEnd<&SVGLinearGradient::x2, kEndX>},
        {"y2", &SVGLinearGradient::handleEnd<&SVGLinearGradient::y2, kEndY>},
    };
    // Gradient attributes take precedence. An end-point name reaches the table only if SVGGradient
    // rejects it.
    return SVGGradient::onSetAttribute(name, value) || dispatchAttribute(*this, kHandlers, name, value);
}

// Returns the union of the bits the base reports and the bit of each end copied here. For example,
// wanted = kStartX | kEndX with a source whose given holds only kEndX copies x2 alone and adds
// kEndX to the result.
uint8_t SVGLinearGradient::borrowFrom(const SVGGradient& source, uint8_t wanted) {
    uint8_t taken = SVGGradient::borrowFrom(source, wanted);
    // A source of any other gradient type contributes only the base attributes.
    if (source.getType() != Type::LinearGradient) {
        return taken;
    }
    // The type code checked just above is what decides this cast.
    const auto& linear = static_cast<const SVGLinearGradient&>(source);
    const std::pair<SVGLength SVGLinearGradient::*, GivenAttribute> kEnds[] = {
        {&SVGLinearGradient::x1, kStartX},
        {&SVGLinearGradient::y1, kStartY},
        {&SVGLinearGradient::x2, kEndX},
        {&SVGLinearGradient::y2, kEndY},
    };
    for (const auto& [member, bit] : kEnds) {
        // An end is copied only when it is both wanted and given in the source. The copied bits go
        // into the returned mask, not into this gradient's own `given`.
        if (wanted & linear.given & bit) {
            this->*member = linear.*member;
            taken |= bit;
        }
    }
    return taken;
}

std::shared_ptr<tavix::gfx::Gradient> SVGLinearGradient::generateGradient(const SVGDrawContext& ctx,
                                                                          bool userSpace,
                                                                          tavix::gfx::Matrix* matrix) {
    // Without a matrix, a default-constructed Matrix is used. A null result from gradientWithStops
    // is passed on as null before any vector is set.
    std::shared_ptr<tavix::gfx::Gradient> gradient = gradientWithStops(matrix ? *matrix : tavix::gfx::Matrix());
    if (!gradient) {
        return nullptr;
    }
    // With userSpace, the ends resolve through the context. Otherwise they go through kUnitSquare,
    // so the default x2 of 100% becomes 1.0 and the default vector runs from (0, 0) to (1, 0).
    if (userSpace) {
        gradient->setVector({ctx.getHorizontalDimension(x1), ctx.getVerticalDimension(y1)},
                            {ctx.getHorizontalDimension(x2), ctx.getVerticalDimension(y2)});
    } else {
        gradient->setVector({kUnitSquare.getUserUnits(x1, SVGLengthMeasure::Horizontal),
                             kUnitSquare.getUserUnits(y1, SVGLengthMeasure::Vertical)},
                            {kUnitSquare.getUserUnits(x2, SVGLengthMeasure::Horizontal),
                             kUnitSquare.getUserUnits(y2, SVGLengthMeasure::Vertical)});
    }
    return gradient;
}

// Slots 0 to 3 hold x1, y1, x2 and y2. The same layout serves onDump and onSerialize.
constexpr auto SVGLinearGradient::recordLayout() {
    return std::make_tuple(inLengths(0, &SVGLinearGradient::x1),
                           inLengths(1, &SVGLinearGradient::y1),
                           inLengths(2, &SVGLinearGradient::x2),
                           inLengths(3, &SVGLinearGradient::y2));
}

void SVGLinearGradient::onDump(SVDPackage* package) {
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
    SVGGradient::onDump(package);
}

// Loads the vector first, then hands the record to SVGGradient, the same order onDump writes in.
void SVGLinearGradient::onSerialize(SVDElement& record) {
    loadRecord(recordLayout(), *this, record);
    SVGGradient::onSerialize(record);
}
