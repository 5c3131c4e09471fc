/*
 * Turns textures into JPEG or PNG bytes and back through stb, and moves byte vectors to and from
 * disk with C stdio. stb works only on memory here, so loading an image means ReadFile followed by
 * Decode, just as WritePng chains EncodePng and WriteFile. The encoders answer an empty texture
 * with an empty vector, while decoding and file access report failure in their returned value.
 */
#include "platform/engine/render/ImageEncoding.h"

#include <algorithm>
#include <cstdio>
#include <memory>

// The one place of the project that holds stb's implementations; static so that no other library
// linking its own copy can clash with ours.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Vorn::Platform::Engine {

namespace {

// stb hands over the encoded image in pieces, so each call appends to the vector passed as
// context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

}  // namespace

std::vector<uint8_t> ImageEncoding::EncodeJpeg(const Texture& texture, int quality) {
    std::vector<uint8_t> out;
    if (texture.Empty()) return out;
    stbi_write_jpg_to_func(&AppendBytes, &out, texture.Width(), texture.Height(), 4, texture.Bytes().data(),
                           std::clamp(quality, 1, 100));
    return out;
}

std::vector<uint8_t> ImageEncoding::EncodePng(const Texture& texture) {
    std::vector<uint8_t> out;
    if (texture.Empty()) return out;
    // The last argument is the row stride in bytes: rows lie back to back, so 100 pixels make 400.
    stbi_write_png_to_func(&AppendBytes, &out, texture.Width(), texture.Height(), 4, texture.Bytes().data(),
                           texture.Width() * 4);
    return out;
}

Result<Texture> ImageEncoding::Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return Result<Texture>::Failure("no image data");
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB images to RGBA, which the copy below
    // relies on; channels receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return Result<Texture>::Failure(std::string("unreadable image: ") + stbi_failure_reason());
    Texture texture(width, height);
    std::copy(pixels, pixels + static_cast<size_t>(width) * height * 4, texture.Bytes().begin());
    stbi_image_free(pixels);
    return texture;
}

Status ImageEncoding::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return Status::Failure("cannot write " + path);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return Status::Failure("cannot write " + path);
    // Buffered bytes may reach the disk only on closing, so a late write error shows here.
    // release() keeps the deleter from closing the file twice.
    if (std::fclose(file.release()) != 0) return Status::Failure("cannot write " + path);
    return {};
}

Status ImageEncoding::WritePng(const std::string& path, const Texture& texture) {
    // Without this check the empty encoding would truncate an existing file and still report
    // success.
    if (texture.Empty()) return Status::Failure("empty image for " + path);
    return WriteFile(path, EncodePng(texture));
}

Result<std::vector<uint8_t>> ImageEncoding::ReadFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return Result<std::vector<uint8_t>>::Failure("cannot read " + path);
    std::vector<uint8_t> bytes;
    // Read in chunks, so the size need not be known: 150000 bytes arrive as 65536, 65536 and
    // 18928.
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    // fread returns 0 both at the end and on an error; a partial read is dropped.
    if (std::ferror(file.get())) return Result<std::vector<uint8_t>>::Failure("cannot read " + path);
    return bytes;
}

}  // namespace Vorn::Platform::Engine
