// Deterministic inputs of any size for the codec tests, one per kind of data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class SampleKind { Random, Zeros, Period3, Text, FewColourPixels };

std::string sampleKindName(SampleKind kind);
std::vector<uint8_t> sampleInput(SampleKind kind, size_t size, uint32_t seed = 1);
