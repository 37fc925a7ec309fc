// Gradient stop: the offset attribute, the stop handed to a framework gradient, and its record.
#include "svg/svg_stop.h"

#include <algorithm>
#include <cstring>

#include "package/svd_element.h"
#include "package/svd_package.h"

namespace {

// Turns the offset into a number: a percentage becomes a fraction, a plain number stays.
constexpr SVGLengthMeasure kOffsetMeasure{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

bool SVGStop::onSetAttribute(const char* name, const char* value) {
    if (SVGElement::onSetAttribute(name, value)) {
        return true;
    }
    if (std::strcmp(name, "offset") == 0) {
        handleOffset(value);
        return true;
    }
    return false;
}

void SVGStop::prepareGradient(tavix::gfx::Gradient& gradient) const {
    if (!style.stopColor.value) {
        return;
    }
    SVGColor color = *style.stopColor.value;
    if (style.stopOpacity.value) {
        // Written so that a NaN counts as 0.
        const float held = *style.stopOpacity.value;
        const float opacity = held > 0.0f ? std::min(held, 1.0f) : 0.0f;
        color.alpha = static_cast<uint8_t>(opacity * 255.0f + 0.5f);
    }
    gradient.addStop(color, kOffsetMeasure.getUserUnits(offset, SVGLengthMeasure::Horizontal));
}

std::shared_ptr<SVGStop> SVGStop::copy() const {
    auto stop = std::make_shared<SVGStop>();
    stop->offset = offset;
    stop->style = style;
    return stop;
}

constexpr auto SVGStop::recordLayout() { return std::make_tuple(inLengths(0, &SVGStop::offset)); }

void SVGStop::onDump(SVDPackage* package) {
    storeRecord(recordLayout(), *this, appendRecord(package), recordHandOver());
}

void SVGStop::onSerialize(SVDElement& record) { loadRecord(recordLayout(), *this, record); }
