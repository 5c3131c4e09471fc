/*
 * Draws a DrawList through an SDL renderer, making each texture on first use and caching it under
 * the address of its picture or glyph. Execute clears the target, then walks the commands in
 * order: it tracks the clip, gets a texture from TextureFor unless the command is a fill, and
 * picks a rectangle copy or two triangles by the shape of the quad's transform. Clip, blend mode
 * and tint are state that SDL holds between calls, so the steps set what they rely on before
 * drawing.
 */
#include "platform/engine/sdl/SdlDrawListRenderer.h"

#include "platform/engine/render/Painter.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vorn::Platform::Engine::Sdl {

namespace {

// Clamping comes first, so 1.7 gives 255 instead of wrapping; 0.5 becomes 127.5 and rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rows must be tightly packed, four bytes per pixel in R, G, B, A order, since the pitch passed is
// width * 4. The caller owns the texture; null means SDL refused, for instance at a width of 0.
SDL_Texture* Upload(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error("SdlBackend: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    return texture;
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, int width, int height)
    : _renderer(renderer), _width(width), _height(height) {
    _textures.reserve(512);
}

// The renderer must still exist here, because SDL destroys a renderer's textures along with it.
SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [key, uploaded] : _textures) {
        if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
    }
}

SDL_Texture* SdlDrawListRenderer::TextureFor(const DrawCommand& command) {
    const bool gray = command.kind == DrawCommand::Kind::Sprite && command.mode == Material::Mode::Grayscale;
    // The grey and the coloured form of one picture are separate entries, so both can be cached.
    // Address and variant are all that is compared: pixels changed after the upload do not reach
    // the texture.
    const Key key{command.kind == DrawCommand::Kind::Glyph ? static_cast<const void*>(command.glyph)
                                                            : static_cast<const void*>(&command.sprite->GetTexture()),
                  gray ? 1 : 0};
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second.texture;

    Uploaded uploaded;
    if (command.kind == DrawCommand::Kind::Glyph) {
        // White with the glyph's coverage as alpha; the text colour comes from the vertices.
        const GlyphBitmap& glyph = *command.glyph;
        std::vector<uint8_t> rgba(static_cast<size_t>(glyph.width) * glyph.height * 4, 255);
        for (size_t i = 0; i < glyph.alpha.size() && i * 4 + 3 < rgba.size(); ++i) rgba[i * 4 + 3] = glyph.alpha[i];
        // Glyph entries keep nothing alive, so a bitmap must stay at its address while this cache
        // exists.
        uploaded.texture = Upload(_renderer, glyph.width, glyph.height, rgba.data());
    } else {
        const Texture& picture = command.sprite->GetTexture();
        uploaded.keep = command.sprite->SharedTexture();
        if (gray) {
            std::vector<uint8_t> rgba(picture.Bytes());
            for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
                // The weights add up to 256, so the shift divides by their sum and 128 rounds:
                // pure red gives (77 * 255 + 128) >> 8 = 77, and white stays 255.
                const auto luma = static_cast<uint8_t>((77 * rgba[i] + 150 * rgba[i + 1] + 29 * rgba[i + 2] + 128) >> 8);
                rgba[i] = rgba[i + 1] = rgba[i + 2] = luma;
            }
            uploaded.texture = Upload(_renderer, picture.Width(), picture.Height(), rgba.data());
        } else {
            uploaded.texture = Upload(_renderer, picture.Width(), picture.Height(), picture.Bytes().data());
        }
    }
    if (uploaded.texture) SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
    SDL_Texture* texture = uploaded.texture;
    // A failed upload is stored too, as null, so it is neither retried nor logged again on later
    // frames.
    _textures.emplace(key, std::move(uploaded));
    return texture;
}

void SdlDrawListRenderer::Execute(const DrawList& list) {
    const Color bg = list.Background();
    // The loop starts from clip -1, meaning none, so the renderer has to start unclipped to match.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), ToByte(bg.a));
    SDL_RenderClear(_renderer);
    _lastCommands = 0;
    const Transform2D worldToTarget = Painter::WorldToTarget(list.View(), _width, _height);
    int32_t clip = -1;
    bool clipEmpty = false;
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    // Unit-square corners and the texture coordinates they show (row 0 of a picture is its top).
    static constexpr float Corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static constexpr float TexCoords[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const DrawCommand& command : list.Commands()) {
        if (command.clip != clip) {
            clip = command.clip;
            clipEmpty = false;
            if (clip < 0) {
                SDL_RenderSetClipRect(_renderer, nullptr);
            } else {
                const Painter::PixelRect r =
                    Painter::ClipToPixels(worldToTarget, list.Clips()[static_cast<size_t>(clip)], _width, _height);
                const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
                // An empty rectangle means no clipping to SDL: what it would hide is skipped instead.
                clipEmpty = rect.w <= 0 || rect.h <= 0;
                if (!clipEmpty) SDL_RenderSetClipRect(_renderer, &rect);
            }
        }
        if (clipEmpty) continue;
        SDL_Texture* texture = nullptr;
        if (command.kind != DrawCommand::Kind::Fill) {
            if (command.kind == DrawCommand::Kind::Sprite && !command.sprite) continue;
            if (command.kind == DrawCommand::Kind::Glyph && !command.glyph) continue;
            texture = TextureFor(command);
            // Further down a null texture means a plain fill, so a failed upload drawn anyway
            // would show as a solid shape.
            if (!texture) continue;
            SDL_SetTextureBlendMode(texture,
                                    command.mode == Material::Mode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
        const Transform2D m = worldToTarget * command.quad;
        const SDL_Color color{ToByte(command.color.r), ToByte(command.color.g), ToByte(command.color.b),
                              ToByte(command.color.a)};
        // For a quad with tx = 100 and a = -40, the rectangle starts at 60, is 40 wide and is
        // flipped horizontally.
        if (m.b == 0.0f && m.c == 0.0f) {
            // Upright (perhaps mirrored): a plain copy of the texture into a rectangle.
            const SDL_FRect rect{std::min(m.tx, m.tx + m.a), std::min(m.ty, m.ty + m.d), std::fabs(m.a),
                                 std::fabs(m.d)};
            if (!texture) {
                SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(_renderer, &rect);
            } else {
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
                // The picture's top row belongs at v = 1, which is upward on the screen unless
                // the quad is flipped.
                const int flip = (m.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0.0f ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(_renderer, texture, nullptr, &rect, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            }
            ++_lastCommands;
            continue;
        }
        // An upright copy may have left its tint on this cached texture; here the colour travels
        // in the vertices.
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = m.Apply({Corners[i][0], Corners[i][1]});
            vertices[i].position = SDL_FPoint{p.x, p.y};
            vertices[i].color = color;
            vertices[i].tex_coord = SDL_FPoint{TexCoords[i][0], TexCoords[i][1]};
        }
        SDL_RenderGeometry(_renderer, texture, vertices, 4, Indices, 6);
        ++_lastCommands;
    }
    // Leaves no clip behind for whatever the caller draws next.
    SDL_RenderSetClipRect(_renderer, nullptr);
}

}  // namespace Vorn::Platform::Engine::Sdl
