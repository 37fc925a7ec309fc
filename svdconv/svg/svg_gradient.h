// SVGGradient: the attributes and stops common to gradient elements, and the gradient shader a
// shape that names one is painted with.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gfx/forward.h"
#include "gfx/gradient.h"
#include "svg/svg_element.h"
#include "svg/svg_element_children.h"
#include "values/svg_matrix.h"

class SVGGradient : public SVGElement {
public:
    // What a gradient can take from the gradient its "href" names, when it does not give it
    // itself: one bit each.
    enum GivenAttribute : uint8_t {
        kUnits = 1 << 0,
        kTransform = 1 << 1,
        kSpread = 1 << 2,
        kStops = 1 << 3,
        kStartX = 1 << 4,  // the vector of a linear gradient
        kStartY = 1 << 5,
        kEndX = 1 << 6,
        kEndY = 1 << 7,
    };
    static constexpr uint8_t kAllGiven = 0xff;

    explicit SVGGradient(Type type) : SVGElement(type) { childList_ = &stops; }
    using SVGElement::onSetAttribute;

    // Every child inherits; only "stop" children are kept, the others are dropped.
    void onAddElement(std::shared_ptr<SVGElement> child) override;
    // The base attributes, then "gradientUnits", "gradientTransform", "spreadMethod", and
    // "href" or "xlink:href" (the plain form wins when both are given).
    bool onSetAttribute(const char* name, const char* value) override;
    // Takes each attribute of `wanted` that `source` gives itself (its stops as new stop
    // elements); returns the bits taken. The vector comes only from a gradient of the same kind.
    virtual uint8_t borrowFrom(const SVGGradient& source, uint8_t wanted);
    // The colour a shape shows on average when painted with the stops: each channel of the
    // colour weighted by its alpha, and the alpha itself, integrated over offsets 0 to 1 with the
    // stops interpolated linearly and the end stops padding the ends. Null when no stop gives a
    // colour.
    std::optional<SVGColor> averageColor() const;
    // The tail of a derived class's dump, on the record just appended: units mark, gradient
    // transform, spread method (0 "pad" when none was given), stop count; then the stops.
    void onDump(SVDPackage* package) override;
    // The tail of a derived class's restore: units mark (`enums` 0 not zero), spread method
    // (`enums` 1), gradient transform when `flag` is 1.
    void onSerialize(SVDElement& record) override;
    // A shape whose fill (stroke) paint names the gradient lets it prepare that paint: the
    // context's fill (stroke) shader becomes the framework gradient for the shape whose box is the
    // context's current one (see makeShader), or nothing, which leaves the shape unpainted.
    void onPrepareFill(SVGDrawContext& ctx) override;
    void onPrepareStroke(SVGDrawContext& ctx) override;
    // The framework gradient with its vector resolved in user space (`userSpace`) or as fractions
    // of the unit square, the stops, the spread method, and `matrix` (from the space of the vector
    // into the shape's user space) as its matrix; null when no stop gives a colour.
    virtual std::shared_ptr<tavix::gfx::Gradient> generateGradient(const SVGDrawContext& ctx,
                                                                   bool userSpace,
                                                                   tavix::gfx::Matrix* matrix) = 0;

    // False (object bounding box) unless "gradientUnits" is exactly "userSpaceOnUse".
    bool userSpaceUnits = false;
    std::shared_ptr<SVGMatrix> gradientTransform;
    std::optional<tavix::gfx::Gradient::WrapMode> spreadMethod;
    SVGElementChildren stops;
    // The attributes (GivenAttribute bits) the element gave itself: stops count once a stop
    // child arrives; values that do not parse are not given.
    uint8_t given = 0;
    // The id the "href" names ("#id"); empty when there is none or it names no fragment.
    std::string reference;

protected:
    // A framework gradient holding the stops (in document order through SVGStop::prepareGradient,
    // offsets clamped to [0, 1] and never falling), the spread method (pad when none was given) and
    // `matrix`; null when no stop gives a colour.
    std::shared_ptr<tavix::gfx::Gradient> gradientWithStops(const tavix::gfx::Matrix& matrix) const;

private:
    // The gradient for the shape whose box is the context's current one. With object-bounding-box
    // units the unit square is mapped onto the box, and a box without width or height paints
    // nothing; with user-space units lengths are resolved in the current user space.
    // "gradientTransform" applies inside the units.
    std::shared_ptr<const tavix::gfx::Gradient> makeShader(const SVGDrawContext& ctx);
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    void handleGradientUnit(const char* value);
    void handleGradientTransform(const char* value);
    void handleSpreadMethod(const char* value);
    void handleReference(const char* value);
    void handlePlainReference(const char* value);
    bool plainReference_ = false;  // "href" was given; "xlink:href" then changes nothing
};
