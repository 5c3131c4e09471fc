#pragma once

#include "platform/engine/core/Rect.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Vorn::Platform::Engine {

// Renders the scene into its own texture (a render texture) on request: Render() draws every live
// object (active scene, then the persistent scene) as seen in the camera's view rectangle (the
// whole screen unless set), scaled to the texture's size. A camera does not draw by itself each
// frame; the window shows what the engine's own frame renders.
class Camera : public Component {
public:
    Camera(int width, int height, Color background = Color::Black());

    const Texture& TargetTexture() const { return _target; }
    // Sizes below 1 pixel are raised to 1.
    void SetTargetSize(int width, int height);
    Color Background() const { return _background; }
    void SetBackground(Color color) { _background = color; }
    // The world rectangle seen; unset means the screen.
    void SetViewRect(std::optional<Rect> view) { _view = view; }
    Rect ViewRect() const;

    // Draws into the target texture now and returns it.
    const Texture& Render();
    // The target texture as JPEG bytes (what was rendered last).
    std::vector<uint8_t> EncodeJpeg(int quality = 90) const;

private:
    Texture _target;
    Color _background;
    std::optional<Rect> _view;
};

}  // namespace Vorn::Platform::Engine
