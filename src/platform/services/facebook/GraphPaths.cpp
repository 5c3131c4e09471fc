/*
 * Cuts graph paths into parts and turns picture answers into textures of one plain colour. Split
 * is meant for what Normalize returns. GeneratedPicture writes the JSON object that PictureTexture
 * reads back, so the keys and the "#rrggbb" form must stay in step between the two.
 */
#include "platform/services/facebook/GraphPaths.h"

#include "platform/engine/render/Color.h"

#include <fmt/format.h>

#include <cstdio>
#include <functional>

namespace Vorn::Platform::Services {

std::string GraphPaths::Normalize(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

std::vector<std::string> GraphPaths::Split(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // For "me/friends" end is 2, then 10; start becomes 11, past the size, and the loop ends.
    // Empty parts are skipped, so an empty path gives no parts.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

Json::Value GraphPaths::GeneratedPicture(std::string_view userId) {
    // Equal ids are only promised equal hashes within one run, so the colour is not a value to
    // store.
    const auto hash = static_cast<uint32_t>(std::hash<std::string_view>{}(userId));
    return {{"width", 8}, {"height", 8}, {"color", fmt::format("#{:06x}", hash & 0xffffffu)}};
}

std::shared_ptr<const Engine::Texture> GraphPaths::PictureTexture(const Json::Value& data) {
    // Pictures are small; anything larger than a profile picture is refused rather than allocated.
    constexpr int MaxSide = 512;
    if (!data.is_object()) return nullptr;
    // A picture given by its link (the service's graph) is drawn as the colour of that link.
    if (auto url = data.find("url"); url != data.end() && url->is_string() && data.find("color") == data.end())
        return PictureTexture(GeneratedPicture(url->get_ref<const std::string&>()));
    auto width = data.find("width"), height = data.find("height"), color = data.find("color");
    if (width == data.end() || height == data.end() || color == data.end() || !width->is_number_integer() ||
        !height->is_number_integer() || !color->is_string())
        return nullptr;
    // Read as 64 bits and checked before the narrowing to int, so a huge number cannot wrap into
    // the allowed range.
    const auto w = width->get<int64_t>(), h = height->get<int64_t>();
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) return nullptr;
    const auto& text = color->get_ref<const std::string&>();
    unsigned rgb = 0;
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x", &rgb) != 1) return nullptr;
    // "#ff8000" gives red 255/255 = 1, green 128/255 (about 0.5) and blue 0, fully opaque.
    const Engine::Color fill{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
    return std::make_shared<const Engine::Texture>(static_cast<int>(w), static_cast<int>(h), fill);
}

}  // namespace Vorn::Platform::Services
