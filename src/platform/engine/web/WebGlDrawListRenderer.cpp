#include "platform/engine/web/WebGlDrawListRenderer.h"

#include "platform/log/Log.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Vorn::Platform::Engine::Web {

namespace {

using Vertex = DrawListBatcher::Vertex;

// Positions arrive in target pixels, y downward; clip space has y upward.
constexpr const char* VertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
attribute vec4 aClip;
attribute vec2 aUnitGray;
uniform vec2 uTarget;
varying highp vec2 vTexCoord;
varying lowp vec4 vColor;
varying highp vec4 vClip;
varying mediump vec2 vUnitGray;
void main() {
    gl_Position = vec4(aPosition.x * 2.0 / uTarget.x - 1.0, 1.0 - aPosition.y * 2.0 / uTarget.y, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
    vClip = aClip;
    vUnitGray = aUnitGray;
}
)";

// Texture coordinates and pixel positions need high precision where the device has it: at medium
// precision a picture a thousand texels wide would be sampled a texel off. Samplers of an array may only be indexed by constants here, hence
// the chain. The grey weights are the painter's (77, 150, 29) / 256.
constexpr const char* FragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uPictures[8];
uniform float uTargetHeight;
varying vec2 vTexCoord;
varying lowp vec4 vColor;
varying vec4 vClip;
varying mediump vec2 vUnitGray;
void main() {
    float y = uTargetHeight - gl_FragCoord.y;
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.x > vClip.z || y < vClip.y || y > vClip.w) discard;
    float unit = vUnitGray.x;
    vec4 texel;
    if (unit < 0.5) texel = texture2D(uPictures[0], vTexCoord);
    else if (unit < 1.5) texel = texture2D(uPictures[1], vTexCoord);
    else if (unit < 2.5) texel = texture2D(uPictures[2], vTexCoord);
    else if (unit < 3.5) texel = texture2D(uPictures[3], vTexCoord);
    else if (unit < 4.5) texel = texture2D(uPictures[4], vTexCoord);
    else if (unit < 5.5) texel = texture2D(uPictures[5], vTexCoord);
    else if (unit < 6.5) texel = texture2D(uPictures[6], vTexCoord);
    else texel = texture2D(uPictures[7], vTexCoord);
    vec4 c = texel * vColor;
    if (vUnitGray.y > 0.5) c.rgb = vec3(dot(c.rgb, vec3(77.0, 150.0, 29.0) / 256.0));
    gl_FragColor = c;
}
)";

enum Attribute : GLuint { Position = 0, TexCoord, ColorAttr, Clip, UnitGray };

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        Log::Error("WebGL: a shader does not compile: {0}", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint UploadRgba(int width, int height, const void* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Nearest texel at the pixel centre, as the painter samples; pictures of any size need no
    // mipmaps and clamped edges in WebGL 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

// How often (in frames) textures whose pictures are gone are deleted.
constexpr size_t SweepFrames = 120;

}  // namespace

struct WebGlDrawListRenderer::Gl {
    GLuint program = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLint target = -1;
    GLint targetHeight = -1;
    GLint maxTextureSize = 0;
    // The glyph being expanded to RGBA, kept to spare an allocation per glyph.
    std::vector<uint8_t> scratch;
};

std::unique_ptr<WebGlDrawListRenderer> WebGlDrawListRenderer::Create(const std::string& canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Opaque and without multisampling, so that edges and colours come out as the painter's.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (context <= 0) {
        Log::Warning("WebGL: the canvas {0} has no WebGL context ({1})", canvasSelector, static_cast<int>(context));
        return nullptr;
    }
    std::unique_ptr<WebGlDrawListRenderer> renderer(new WebGlDrawListRenderer(context, canvasSelector));
    if (!renderer->Init()) return nullptr;  // logged
    emscripten_set_webglcontextlost_callback(renderer->_selector.c_str(), renderer.get(), EM_FALSE, &OnContextLost);
    emscripten_set_webglcontextrestored_callback(renderer->_selector.c_str(), renderer.get(), EM_FALSE,
                                                 &OnContextRestored);
    return renderer;
}

WebGlDrawListRenderer::WebGlDrawListRenderer(int context, std::string selector)
    : _context(context), _selector(std::move(selector)), _gl(std::make_unique<Gl>()) {}

WebGlDrawListRenderer::~WebGlDrawListRenderer() {
    emscripten_set_webglcontextlost_callback(_selector.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(_selector.c_str(), nullptr, EM_FALSE, nullptr);
    // Destroying the context frees every object made in it.
    emscripten_webgl_destroy_context(_context);
}

int WebGlDrawListRenderer::OnContextLost(int, const void*, void* self) {
    auto& renderer = *static_cast<WebGlDrawListRenderer*>(self);
    renderer._lost = true;
    Log::Warning("WebGL: the context on {0} was lost; frames wait for it to come back", renderer._selector);
    // Handled: the browser then offers the context back.
    return EM_TRUE;
}

int WebGlDrawListRenderer::OnContextRestored(int, const void*, void* self) {
    auto& renderer = *static_cast<WebGlDrawListRenderer*>(self);
    // Every object of the old context is gone with it.
    renderer._textures.clear();
    *renderer._gl = Gl{};
    renderer._white = 0;
    renderer._atlasTexture = 0;
    renderer._lost = !renderer.Init();
    if (!renderer._lost) {
        ++renderer._restorations;
        Log::Info("WebGL: the context on {0} is back", renderer._selector);
    }
    return EM_TRUE;
}

bool WebGlDrawListRenderer::Init() {
    emscripten_webgl_make_context_current(_context);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader);
    if (!vertex || !fragment) return false;
    Gl& gl = *_gl;
    gl.program = glCreateProgram();
    glAttachShader(gl.program, vertex);
    glAttachShader(gl.program, fragment);
    glBindAttribLocation(gl.program, Position, "aPosition");
    glBindAttribLocation(gl.program, TexCoord, "aTexCoord");
    glBindAttribLocation(gl.program, ColorAttr, "aColor");
    glBindAttribLocation(gl.program, Clip, "aClip");
    glBindAttribLocation(gl.program, UnitGray, "aUnitGray");
    glLinkProgram(gl.program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(gl.program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char info[512] = {};
        glGetProgramInfoLog(gl.program, sizeof(info) - 1, nullptr, info);
        Log::Error("WebGL: the shaders do not link: {0}", info);
        return false;
    }
    glUseProgram(gl.program);
    gl.target = glGetUniformLocation(gl.program, "uTarget");
    gl.targetHeight = glGetUniformLocation(gl.program, "uTargetHeight");
    const GLint units[DrawListBatcher::MaxUnits] = {0, 1, 2, 3, 4, 5, 6, 7};
    glUniform1iv(glGetUniformLocation(gl.program, "uPictures"), DrawListBatcher::MaxUnits, units);
    GLint available = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &available);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &gl.maxTextureSize);
    _batcher = DrawListBatcher(std::min<int>(available, DrawListBatcher::MaxUnits));
    _batcher.SetGlyphAtlas(&_atlas);

    // Every batch draws quads 0 .. n of its own vertices, so one index buffer serves them all.
    std::vector<uint16_t> indices(DrawListBatcher::MaxQuadsPerBatch * 6);
    for (size_t q = 0; q < DrawListBatcher::MaxQuadsPerBatch; ++q) {
        const auto base = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                  base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &gl.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gl.vertexBuffer);
    for (GLuint a : {Position, TexCoord, ColorAttr, Clip, UnitGray}) glEnableVertexAttribArray(a);

    const uint8_t white[4] = {255, 255, 255, 255};
    _white = UploadRgba(1, 1, white);
    // The atlas as it stands (all of it after a lost context); what is placed later goes up in rows.
    _atlasTexture = UploadRgba(_atlas.Size(), _atlas.Size(), _atlas.Pixels().Bytes().data());
    _atlas.MarkUploaded();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("WebGL: setting up the renderer failed");
        return false;
    }
    return true;
}

unsigned WebGlDrawListRenderer::TextureFor(const DrawListBatcher::Picture& picture) {
    const void* key = picture.Key();
    if (!key) return _white;
    if (picture.atlas) return _atlasTexture;
    auto found = _textures.find(key);
    if (found != _textures.end()) {
        // A sprite's texture that has gone lets a new picture take its address.
        if (found->second.glyph || !found->second.picture.expired()) return found->second.texture;
        glDeleteTextures(1, &found->second.texture);
        _textures.erase(found);
    }
    Uploaded uploaded;
    if (picture.glyph) {
        // Premultiplied white with the glyph's coverage: the text's colour comes from the vertices.
        const GlyphBitmap& glyph = *picture.glyph;
        std::vector<uint8_t>& rgba = _gl->scratch;
        rgba.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height) * 4);
        for (size_t i = 0; i * 4 < rgba.size(); ++i) std::fill_n(&rgba[i * 4], 4, glyph.alpha[i]);
        uploaded.texture = UploadRgba(glyph.width, glyph.height, rgba.data());
        uploaded.glyph = true;
    } else {
        const Sprite& sprite = *picture.sprite;
        uploaded.picture = sprite.SharedTexture();
        // Kept as uploaded (and told once): the GPU draws such a picture as an empty texture.
        if (sprite.Width() > _gl->maxTextureSize || sprite.Height() > _gl->maxTextureSize)
            Log::Warning("WebGL: the picture {0} ({1} x {2}) is larger than this GPU's textures ({3})", sprite.Name(),
                         sprite.Width(), sprite.Height(), _gl->maxTextureSize);
        uploaded.texture = UploadRgba(sprite.Width(), sprite.Height(), sprite.Premultiplied().data());
    }
    _textures.emplace(key, uploaded);
    return uploaded.texture;
}

void WebGlDrawListRenderer::Sweep() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!it->second.glyph && it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void WebGlDrawListRenderer::Draw(const DrawList& frame, int drawableWidth, int drawableHeight) {
    _lastDrawCalls = 0;
    _lastQuads = 0;
    if (drawableWidth <= 0 || drawableHeight <= 0 || _lost) return;
    emscripten_webgl_make_context_current(_context);
    Gl& gl = *_gl;
    if (++_frames % SweepFrames == 0) Sweep();

    _batcher.Build(frame, drawableWidth, drawableHeight);
    glViewport(0, 0, drawableWidth, drawableHeight);
    const auto& bg = _batcher.Background();
    glClearColor(bg[0] / 255.0f, bg[1] / 255.0f, bg[2] / 255.0f, bg[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto& vertices = _batcher.Vertices();
    if (vertices.empty()) return;

    glUseProgram(gl.program);
    glUniform2f(gl.target, static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
    glUniform1f(gl.targetHeight, static_cast<float>(drawableHeight));
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    if (_atlas.DirtyEnd() > _atlas.DirtyBegin()) {
        // The rows where glyphs were placed while the batches were made.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _atlasTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _atlas.DirtyBegin(), _atlas.Size(), _atlas.DirtyEnd() - _atlas.DirtyBegin(),
                        GL_RGBA, GL_UNSIGNED_BYTE, _atlas.Pixels().Pixel(0, _atlas.DirtyBegin()));
        _atlas.MarkUploaded();
    }
    bool additive = false;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawListBatcher::Batch& batch : _batcher.Batches()) {
        if (batch.quadCount == 0) continue;
        if (batch.additive != additive) {
            additive = batch.additive;
            // Added light keeps the destination's alpha, as the painter's does.
            if (additive)
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Uploads first: an upload binds its texture to the active unit, which would replace what
        // an earlier unit of this batch holds.
        GLuint textures[DrawListBatcher::MaxUnits] = {};
        for (int unit = 0; unit < batch.pictureCount; ++unit)
            textures[unit] = TextureFor(batch.pictures[static_cast<size_t>(unit)]);
        for (int unit = 0; unit < batch.pictureCount; ++unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, textures[unit]);
        }
        // The batch's vertices start at its first quad; the shared indices count from there.
        const size_t base = batch.firstQuad * 4 * sizeof(Vertex);
        auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
        glVertexAttribPointer(TexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
        glVertexAttribPointer(ColorAttr, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
        glVertexAttribPointer(Clip, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, clip)));
        glVertexAttribPointer(UnitGray, 2, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, unit)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
        ++_lastDrawCalls;
        _lastQuads += batch.quadCount;
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace Vorn::Platform::Engine::Web
