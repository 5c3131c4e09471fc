#pragma once

#include <filesystem>

namespace Vorn::Testing {

// The checkout the tests were built from. Kept out of the compile flags of every test so that
// the objects do not depend on where the checkout lives (the compiler cache shares them).
std::filesystem::path SourceTree();

}  // namespace Vorn::Testing
