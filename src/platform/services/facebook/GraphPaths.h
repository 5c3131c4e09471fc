#pragma once

#include "platform/engine/render/Texture.h"
#include "platform/json/Record.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Services {

// Helpers shared by the SDK stand-in and the social graphs it speaks to.
class GraphPaths {
public:
    // The path without leading and trailing "/": "/me/" and "me" are the same path.
    static std::string Normalize(std::string_view path);
    // The "/"-separated parts of a normalised path.
    static std::vector<std::string> Split(std::string_view path);
    // The picture the graph answers for a user: {"width":8,"height":8,"color":"#rrggbb"}, a plain
    // colour that is the same for the same id.
    static Json::Value GeneratedPicture(std::string_view userId);
    // The texture of a picture answer's "data"; none when it is not a picture of a sane size.
    static std::shared_ptr<const Engine::Texture> PictureTexture(const Json::Value& data);
};

}  // namespace Vorn::Platform::Services
