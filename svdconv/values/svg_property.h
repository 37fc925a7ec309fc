// SVGProperty: one presentation property of an element, a state plus an optional value.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

// The numbers are written into packages.
enum class PropertyState : uint8_t {
    Unset = 0,    // only between construction and initialisation
    Inherit = 1,  // take the parent's property when inheritance runs
    Set = 2,      // the element's own value: given, initial, or copied from the parent
};

template <typename T>
struct SVGProperty {
    PropertyState state = PropertyState::Unset;
    std::optional<T> value;

    void setValue(const T& newValue) {
        state = PropertyState::Set;
        value = newValue;
    }
    void setValue(T&& newValue) {
        state = PropertyState::Set;
        value = std::move(newValue);
    }
    void setInherit() {
        state = PropertyState::Inherit;
        value.reset();
    }

    bool operator==(const SVGProperty& other) const { return state == other.state && value == other.value; }
    bool operator!=(const SVGProperty& other) const { return !(*this == other); }
};
