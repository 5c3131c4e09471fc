#pragma once

#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {
class Camera;
class GameObject;
}  // namespace Vorn::Platform::Engine

namespace Vorn::View {

// Renders a layout into a JPEG picture (for sharing), through a camera that draws into a texture.
class ImageGenerator final : public Platform::Engine::Component {
public:
    static constexpr std::string_view FileName = "Backgrounds.jpg";

    // Editor fields: the camera that renders into its texture, and the brag picture's layout.
    Platform::Engine::Camera* _renderCamera = nullptr;
    Platform::Engine::GameObject* _braggingTemplate = nullptr;

    // Shows the template, captures the picture, hides the template again.
    std::vector<uint8_t> GenerateImage(Platform::Engine::GameObject& templateObject);
    // Renders the camera's view and answers it as JPEG bytes, also written to "Backgrounds.jpg" in
    // the app's data folder. The picture has the camera texture's size; the sizes given are not used.
    std::vector<uint8_t> GenerateScreenTexture(int width, int height);
    // GenerateImage of the brag template (nothing without one).
    std::vector<uint8_t> TestBraggingImage();
};

}  // namespace Vorn::View
