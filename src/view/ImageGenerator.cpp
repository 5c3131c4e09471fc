/*
 * Turns a layout object into JPEG bytes: the layout is activated, the camera renders and encodes
 * its view, then the layout is hidden again. Each capture also goes to the same fixed path in the
 * data folder.
 */
#include "view/ImageGenerator.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/render/ImageEncoding.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/log/Log.h"

#include <filesystem>

namespace Vorn::View {

std::vector<uint8_t> ImageGenerator::GenerateImage(Platform::Engine::GameObject& templateObject) {
    templateObject.SetActive(true);
    auto bytes = GenerateScreenTexture(0, 0);
    // The template ends up inactive even if it was active before the call, and also when no camera
    // was set.
    templateObject.SetActive(false);
    return bytes;
}

std::vector<uint8_t> ImageGenerator::GenerateScreenTexture(int, int) {
    if (!_renderCamera) {
        Platform::Log::Warning("ImageGenerator: no render camera set");
        return {};
    }
    _renderCamera->SetEnabled(true);
    _renderCamera->Render();
    auto bytes = _renderCamera->EncodeJpeg();
    const auto path = std::filesystem::path(Services().application.DataFolder()) / FileName;
    // A failed write is only logged; the caller still gets the encoded bytes.
    if (auto written = Platform::Engine::ImageEncoding::WriteFile(path.string(), bytes); !written)
        Platform::Log::Error("ImageGenerator: {0}", written.ErrorMessage());
    _renderCamera->SetEnabled(false);
    return bytes;
}

std::vector<uint8_t> ImageGenerator::TestBraggingImage() {
    if (!_braggingTemplate) return {};
    return GenerateImage(*_braggingTemplate);
}

}  // namespace Vorn::View
