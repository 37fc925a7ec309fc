// The table of the framework's standard interpolator curves: Bézier curves where the curve is one
// (polynomials of degree three or less among them, with x(t) = t), fine polylines otherwise.
#include "framework_curves.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include "path_text.h"
#include "values/time_curve.h"

namespace {

struct FrameworkCurve {
    const char* name;
    const char* pathData;       // null: a polyline of `formula`
    double (*formula)(double);  // y for x in 0..1
};

double accelerateQuint(double x) { return std::pow(x, 5); }
double decelerateQuint(double x) { return 1.0 - std::pow(1.0 - x, 5); }
double accelerateDecelerateCurve(double x) { return accelerateDecelerate(static_cast<float>(x)); }

constexpr FrameworkCurve kCurves[] = {
    {"linear", "M0,0 L1,1", nullptr},
    {"fast_out_slow_in", "M0,0 C0.4,0 0.2,1 1,1", nullptr},
    {"fast_out_linear_in", "M0,0 C0.4,0 1,1 1,1", nullptr},
    {"linear_out_slow_in", "M0,0 C0,0 0.2,1 1,1", nullptr},
    // y = x² and y = 1 - (1 - x)²
    {"accelerate", "M0,0 Q0.5,0 1,1", nullptr},
    {"accelerate_quad", "M0,0 Q0.5,0 1,1", nullptr},
    {"decelerate", "M0,0 Q0.5,1 1,1", nullptr},
    {"decelerate_quad", "M0,0 Q0.5,1 1,1", nullptr},
    // y = x³ and y = 1 - (1 - x)³
    {"accelerate_cubic", "M0,0 C0.333333333,0 0.666666667,0 1,1", nullptr},
    {"decelerate_cubic", "M0,0 C0.333333333,1 0.666666667,1 1,1", nullptr},
    {"accelerate_decelerate", nullptr, accelerateDecelerateCurve},
    {"accelerate_quint", nullptr, accelerateQuint},
    {"decelerate_quint", nullptr, decelerateQuint},
};

// Equal steps in x: a line strays from a formula at most max|y''| / (8 lines²); 64 lines keep
// even the quintics (|y''| up to 20) within 0.001.
constexpr int kPolylineLines = 64;

void appendNumber(std::string& text, double value) {
    char buffer[32];
    const std::to_chars_result end = std::to_chars(std::begin(buffer), std::end(buffer), static_cast<float>(value));
    text.append(buffer, end.ptr);
}

std::string polyline(double (*formula)(double)) {
    std::string text = "M0,0";
    for (int i = 1; i <= kPolylineLines; ++i) {
        const double x = static_cast<double>(i) / kPolylineLines;
        text += " L";
        appendNumber(text, x);
        text += ',';
        appendNumber(text, formula(x));
    }
    return text;
}

}  // namespace

std::string frameworkCurve(const std::string& type, const std::string& name) {
    std::string_view curveName = name;
    static constexpr std::string_view kAnimSuffix = "_interpolator";
    if (type == "anim" && endsWith(curveName, kAnimSuffix)) {
        curveName.remove_suffix(kAnimSuffix.size());
    } else if (type != "interpolator") {
        return {};
    }
    for (const FrameworkCurve& curve : kCurves) {
        if (curveName == curve.name) {
            return curve.pathData ? curve.pathData : polyline(curve.formula);
        }
    }
    return {};
}
