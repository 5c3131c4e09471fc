#include "platform/json/AssetLoader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Vorn::Json {

AssetLoader::AssetLoader(std::filesystem::path shippedFolder, std::optional<std::filesystem::path> overlayFolder)
    : _shipped(std::move(shippedFolder)), _overlay(std::move(overlayFolder)) {}

std::filesystem::path AssetLoader::DefaultFolder() {
    if (const char* env = std::getenv("VORN_ASSETS"); env && *env) return env;
#ifdef VORN_SOURCE_DIR
    return std::filesystem::path(VORN_SOURCE_DIR) / "assets";
#else
    return "assets";
#endif
}

std::filesystem::path AssetLoader::Locate(const std::string& fileName) const {
    if (_overlay) {
        auto candidate = *_overlay / fileName;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return _shipped / fileName;
}

Platform::Result<Value> AssetLoader::ReadFile(const std::string& fileName) const {
    // Asset names come from the game's own tables, never from outside input; still refuse paths.
    if (fileName.find('/') != std::string::npos || fileName.find("..") != std::string::npos)
        return Platform::Error{fileName + ": not a plain asset file name"};
    const auto path = Locate(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Platform::Error{fileName + ": missing (looked for " + path.string() + ")"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto json = Value::parse(buffer.str(), nullptr, false);
    if (json.is_discarded()) return Platform::Error{fileName + ": not valid JSON"};
    return json;
}

}  // namespace Vorn::Json
