// The curves of the framework's standard interpolators, as path data a "pathInterpolator" holds.
#pragma once

#include <string>

// The path data of the standard interpolator a framework reference names: type "interpolator"
// with NAME ("@android:interpolator/fast_out_slow_in"), or type "anim" with NAME + "_interpolator"
// ("@android:anim/linear_interpolator"). Empty for a curve not in the table.
std::string frameworkCurve(const std::string& type, const std::string& name);
