#pragma once

#include "installer/GameAssets.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vorn::Fuzz {

// What the fuzz targets share. The log has no sink in a fuzz run, so its lines cost nothing.
//
// A new target is one file tests/fuzz/<Name>Fuzz.cpp defining LLVMFuzzerTestOneInput, and a seed
// corpus folder tests/fuzz/corpus/<name>/ (the name in lower case); scripts/fuzz finds both.

// The shipped assets, loaded once per process.
const Installer::GameAssets& ShippedAssets();

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Vorn::Fuzz
