// A scratch file per fuzzing process that holds the current input, for code that reads by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvfuzz {

// Replaces the scratch file's contents with data and returns its path (same path every call).
const std::string& WriteInput(const uint8_t* data, size_t size, const char* suffix = ".txt");

}  // namespace qvfuzz
