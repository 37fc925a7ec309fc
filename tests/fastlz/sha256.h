// SHA-256 digest as lower-case hex, for checking decoded outputs against the
// digests recorded with the FastLZ test blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string sha256Hex(const std::vector<uint8_t>& data);
