/*
 * Turns the VORN_SOURCE_DIR macro, fixed at compile time, into a path.
 */
#include "support/SourceTree.h"

namespace Vorn::Testing {

std::filesystem::path SourceTree() { return VORN_SOURCE_DIR; }

}  // namespace Vorn::Testing
