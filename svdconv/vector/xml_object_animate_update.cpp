// The object animator's value application: motion paths, path morphs and plain values, and
// the interpolation over motion points.
#include "vector/xml_object_animate.h"

namespace {

// Same number of commands, and the same number of arguments in each.
bool sameShape(const std::vector<SVGPathCommand>& a, const std::vector<SVGPathCommand>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].args.size() != b[i].args.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace

void XMLObjectAnimate::updateValue(SVGAnimaValue value) {
    const float* fraction = std::get_if<float>(&value);
    if (target_ && motion_) {
        if (fraction) {
            const tavix::gfx::Point<float> point = findMotionPoint(*fraction);
            SVGAnimaValue x = point.x;
            SVGAnimaValue y = point.y;
            target_->setAttribute(SVGAnimaKey::TranslateX, x);
            target_->setAttribute(SVGAnimaKey::TranslateY, y);
        }
    } else if (target_) {
        switch (valueType_) {
        case SVGValueType::FloatType:
        case SVGValueType::IntType:
        case SVGValueType::ColorType:
        // Without a value type the value is taken as it comes, numbers and colours alike, as
        // the platform infers the type from the values.
        case SVGValueType::NotGiven:
            target_->setAttribute(key_, value);
            break;
        case SVGValueType::PathType:
            if (fraction && morphPath(*fraction)) {
                target_->setAttribute(key_, current_);
            }
            break;
        }
    }
    if (refresh_) {
        refresh_();
    }
}

bool XMLObjectAnimate::morphPath(float fraction) {
    const auto* from = std::get_if<std::vector<SVGPathCommand>>(&from_);
    const auto* to = std::get_if<std::vector<SVGPathCommand>>(&to_);
    auto* current = std::get_if<std::vector<SVGPathCommand>>(&current_);
    if (!from || !to || !current || !sameShape(*from, *to) || !sameShape(*from, *current)) {
        return false;
    }
    for (size_t i = 0; i < from->size(); ++i) {
        const SVGPathArgs& a = (*from)[i].args;
        const SVGPathArgs& b = (*to)[i].args;
        SVGPathArgs& result = (*current)[i].args;
        for (size_t j = 0; j < a.size(); ++j) {
            result[j] = (b[j] - a[j]) * fraction + a[j];
        }
    }
    return true;
}

tavix::gfx::Point<float> XMLObjectAnimate::findMotionPoint(float fraction) const {
    const int count = static_cast<int>(motionPoints_.size());
    if (count == 0) {
        return {};
    }
    if (count == 1) {
        return {motionPoints_[0].x, motionPoints_[0].y};
    }
    if (fraction < 0.0f) {
        return interpolateInRange(fraction, 0, 1);
    }
    if (fraction > 1.0f) {
        return interpolateInRange(fraction, count - 2, count - 1);
    }
    if (fraction == 0.0f) {
        return {motionPoints_[0].x, motionPoints_[0].y};
    }
    if (fraction == 1.0f) {
        return {motionPoints_[count - 1].x, motionPoints_[count - 1].y};
    }
    int low = 0;
    int high = count - 1;
    while (high >= low) {
        const int middle = (low + high) / 2;
        if (fraction < motionPoints_[middle].fraction) {
            high = middle - 1;
        } else if (fraction > motionPoints_[middle].fraction) {
            low = middle + 1;
        } else {
            return {motionPoints_[middle].x, motionPoints_[middle].y};
        }
    }
    // A fraction before the first point or after the last (points that do not span 0 to 1)
    // leaves one index outside the list: extrapolate along the end segment instead.
    if (high < 0) {
        return interpolateInRange(fraction, 0, 1);
    }
    if (low >= count) {
        return interpolateInRange(fraction, count - 2, count - 1);
    }
    return interpolateInRange(fraction, high, low);
}

tavix::gfx::Point<float> XMLObjectAnimate::interpolateInRange(float fraction, int from, int to) const {
    const XMLMotionPoint& a = motionPoints_[from];
    const XMLMotionPoint& b = motionPoints_[to];
    const float u = (fraction - a.fraction) / (b.fraction - a.fraction);
    return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
}
