#include "platform/json/AssetLoader.h"

#include <fmt/format.h>

#include <algorithm>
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

std::string AssetLoader::DescribeParseError(std::string_view text, size_t byte) {
    // The reader reports the count of bytes read when it failed, so the byte at fault is the one
    // before; lines and columns count from 1, columns in bytes.
    const size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    if (at >= text.size()) return fmt::format("line {0}, column {1}: unexpected end of the file", line, at - lineStart + 1);
    return fmt::format("line {0}, column {1}", line, at - lineStart + 1);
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
    const std::string text = buffer.str();
    try {
        return Value::parse(text);
    } catch (const Value::parse_error& e) {
        return Platform::Error{fileName + ": not valid JSON: " + DescribeParseError(text, e.byte)};
    }
}

}  // namespace Vorn::Json
