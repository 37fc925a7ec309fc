// XMLMatrix: the seven transform parameters of a vector-drawable group.
#pragma once

#include <memory>
#include <optional>

#include "svg/svg_element.h"

namespace tavix {
namespace gfx {
class Matrix;
}  // namespace gfx
}  // namespace tavix

class XMLMatrix : public SVGElement {
public:
    explicit XMLMatrix(Type type) : SVGElement(type) {}

    // The base attributes, then the seven parameters ("android:rotation" and so on), read as
    // numbers (text that is not a number gives 0); a parameter sets the changed mark.
    bool onSetAttribute(const char* name, const char* value) override;
    // The style keys, then keys 2 to 8 (rotation to translateY), which take a float value;
    // any of these keys sets the changed mark, whatever the value holds.
    bool onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value) override;
    // The tail of a group's dump: the seven parameters into `values` 0 to 6 of the record just
    // appended; appends nothing itself.
    void onDump(SVDPackage* package) override;
    // The seven parameters from `values` 0 to 6; sets the changed mark.
    void onSerialize(SVDElement& record) override;

    // The matrix buildTransform composed last; null until the group is first drawn (the
    // converter never composes one).
    const std::shared_ptr<tavix::gfx::Matrix>& getTransform() const { return transform_; }
    // The parameter animation key `key` sets (keys 2 to 8); empty for any other key.
    std::optional<SVGAnimaValue> getAnimatedValue(SVGAnimaKey key) const;
    // Composes the matrix from the seven parameters when `changed` is set, then clears the mark:
    // the pivot moves to the origin, then the scale, then the rotation (clockwise on screen for
    // positive degrees), then the pivot goes back and the translation applies.
    void buildTransform();

    // In this order in records.
    float rotation = 0.0f;  // degrees
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float translateX = 0.0f;
    float translateY = 0.0f;
    // Set whenever a parameter is set (by name, by an animation or from a record), so that the
    // next draw composes the matrix again.
    bool changed = true;

private:
    // Which record slot holds which member, for onDump and onSerialize alike.
    static constexpr auto recordLayout();
    std::shared_ptr<tavix::gfx::Matrix> transform_;
};
