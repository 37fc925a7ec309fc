// The one entry point to cereal: packages store list counts and string lengths as 32-bit values,
// so the size type is fixed here, before any cereal header is seen.
#pragma once

#include <cstdint>

#define CEREAL_SIZE_TYPE uint32_t

#include <cereal/archives/binary.hpp>
#include <cereal/cereal.hpp>
#include <cereal/types/array.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/variant.hpp>
#include <cereal/types/vector.hpp>
