#pragma once

#include "platform/Result.h"
#include "platform/engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {

// Encoding and decoding of textures (stb_image_write and stb_image). JPEG drops the alpha channel.
class ImageEncoding {
public:
    // Quality 1 to 100 (clamped).
    static std::vector<uint8_t> EncodeJpeg(const Texture& texture, int quality = 90);
    static std::vector<uint8_t> EncodePng(const Texture& texture);
    // PNG, JPEG and the other formats stb_image reads, as RGBA. Damaged data is an error value.
    static Result<Texture> Decode(const std::vector<uint8_t>& bytes);

    // Writes the bytes to a file, replacing it; the error names the path.
    static Status WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static Status WritePng(const std::string& path, const Texture& texture);
    static Result<std::vector<uint8_t>> ReadFile(const std::string& path);
};

}  // namespace Vorn::Platform::Engine
