/*
 * Draws the scene into an owned texture on demand through the shared renderer, and encodes that
 * same texture as it stands.
 */
#include "platform/engine/scene/Camera.h"

#include "platform/engine/core/Screen.h"
#include "platform/engine/render/ImageEncoding.h"
#include "platform/engine/render/SceneRenderer.h"

#include <algorithm>

namespace Vorn::Platform::Engine {

Camera::Camera(int width, int height, Color background)
    : _target(std::max(1, width), std::max(1, height), background), _background(background) {}

void Camera::SetTargetSize(int width, int height) { _target.Resize(std::max(1, width), std::max(1, height)); }

// The screen bounds are looked up on each call, never stored; that fallback needs a camera already
// attached to an object.
Rect Camera::ViewRect() const { return _view ? *_view : Services().screen.Bounds(); }

const Texture& Camera::Render() {
    Services().renderer.Render(_target, ViewRect(), _background);
    return _target;
}

std::vector<uint8_t> Camera::EncodeJpeg(int quality) const { return ImageEncoding::EncodeJpeg(_target, quality); }

}  // namespace Vorn::Platform::Engine
