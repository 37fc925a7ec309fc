// Baselines of animated properties: group parameters, path commands and trims, style properties.
#include "vector/xml_animated_baseline.h"

#include "vector/xml_matrix.h"
#include "vector/xml_path.h"

namespace {

// Only groups and vector paths report an animated value. For any other element the baseline holds
// no value, so restore can put back only a style property.
std::optional<SVGAnimaValue> animatedValueOf(const SVGElement& target, SVGAnimaKey key) {
    switch (target.getType()) {
    case SVGElement::Type::Group:
        return static_cast<const XMLMatrix&>(target).getAnimatedValue(key);
    case SVGElement::Type::VectorPath:
        return static_cast<const XMLPath&>(target).getAnimatedValue(key);
    default:
        return std::nullopt;
    }
}

}  // namespace

XMLAnimatedBaseline::XMLAnimatedBaseline(SVGElement& target, SVGAnimaKey key)
    : target_(&target), key_(key), style_(target.style), value_(animatedValueOf(target, key)) {}

// The style is tried first: when copyAnimatedProperty takes the key, the saved style property goes
// back and the stored value is ignored. Otherwise a copy of the stored value is applied, so value_
// stays as taken for the next restore.
void XMLAnimatedBaseline::restore() const {
    if (target_->style.copyAnimatedProperty(key_, style_)) {
        return;
    }
    if (value_) {
        SVGAnimaValue value = *value_;
        target_->setAttribute(key_, value);
    }
}
