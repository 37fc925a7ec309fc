// How the attribute values an element record carries are laid out in a package. Each function
// names the fields in stored order; the same function serves the package writer
// (BlockOutputArchive, which lays values out as cereal's binary archive does), cereal's archive
// itself and the package reader (BinaryInputArchive), found by argument-dependent lookup.
#pragma once

#include "package/cereal_config.h"
#include "gfx/svg_color.h"
#include "values/svg_iri.h"
#include "values/svg_length.h"
#include "values/svg_paint.h"
#include "values/svg_path_command.h"
#include "values/svg_property.h"
#include "values/svg_style_properties.h"

// red, green, blue, alpha
template <class Archive>
void serialize(Archive& ar, SVGColor& color) {
    ar(color.red, color.green, color.blue, color.alpha);
}

// float value, then the 32-bit unit code
template <class Archive>
void serialize(Archive& ar, SVGLength& length) {
    ar(length.value, length.unit);
}

// kind byte, then the reference text
template <class Archive>
void serialize(Archive& ar, SVGIRI& iri) {
    ar(iri.kind, iri.text);
}

// kind byte, then the colour/reference choice (index 0 colour, 1 reference)
template <class Archive>
void serialize(Archive& ar, SVGPaint& paint) {
    ar(paint.kind, paint.value);
}

// the argument count, then the floats as one block: the layout of a list of floats (the package
// reader reads it as one)
template <class Archive>
void save(Archive& ar, const SVGPathArgs& args) {
    ar(cereal::make_size_tag(static_cast<cereal::size_type>(args.size())),
       cereal::binary_data(args.data(), args.size() * sizeof(float)));
}

// code byte, then the arguments
template <class Archive>
void serialize(Archive& ar, SVGPathCommand& command) {
    ar(command.command, command.args);
}

// state byte, then the optional value (absent flag, value)
template <class Archive, class T>
void serialize(Archive& ar, SVGProperty<T>& property) {
    ar(property.state, property.value);
}

// Eleven of the thirteen properties: "color" and "fill-rule" are not stored, a reader keeps the
// initial values its fresh record holds for them. Stored packages and the devices reading them
// have this layout, so the two stay out although a document may set them.
template <class Archive>
void serialize(Archive& ar, SVGStyleProperties& style) {
    ar(style.fill,
       style.fillOpacity,
       style.stroke,
       style.strokeLineCap,
       style.strokeLineJoin,
       style.strokeMiterLimit,
       style.strokeOpacity,
       style.strokeWidth,
       style.opacity,
       style.stopColor,
       style.stopOpacity);
}
