// A page that draws one draw list of every command kind twice, side by side: with the WebGL
// renderer into the canvas "#webgl" and with the software painter into "#painter", then reads both
// pictures back and prints how far they differ (mean difference per channel, and the share of
// pixels off by more than 32/255), with the renderer's draw calls and uploads.
#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/Sprite.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/web/WebAudioDevice.h"
#include "platform/engine/web/WebGlDrawListRenderer.h"
#include "platform/log/Log.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Vorn::Platform;
using namespace Vorn::Platform::Engine;

// Lets the page's check pause and unpause the sound as the game does when it goes to the background.
extern "C" EMSCRIPTEN_KEEPALIVE void webgl_demo_pause(Vorn::Platform::Audio::Web::WebAudioDevice* device, int paused) {
    device->SetPaused(paused != 0);
}

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// clang-format off
EM_JS(void, ShowPainterPixels, (const char* selector, const uint8_t* rgba, int width, int height), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const context = canvas.getContext("2d");
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice(), width, height);
    context.putImageData(image, 0, 0);
});
EM_JS(void, ShowFigures, (const char* text), {
    document.getElementById("figures").textContent = UTF8ToString(text);
});
// clang-format on

Texture Gradient(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.Set(x, y, Color(static_cast<float>(x) / (w - 1), static_cast<float>(y) / (h - 1),
                              ((x / 8 + y / 8) % 2) ? 0.9f : 0.2f, 1.0f));
    return t;
}

// A disc with a soft edge, translucent inside: pictures with every alpha from 0 to 1.
Texture Disc(int size, Color color) {
    Texture t(size, size, Color::Clear());
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f) * (0.55f + 0.45f * ((x + y) % 3 == 0));
            t.Set(x, y, Color(color.r, color.g, color.b, a));
        }
    return t;
}

Texture Stripes(int w, int h, Color a, Color b) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.Set(x, y, ((x + y) / 3) % 2 ? a : b);
    return t;
}

void Text(DrawList& list, IGlyphSource& font, const std::string& text, float x, float baseline, int size, Color color,
          const Transform2D& frame = Transform2D::Identity()) {
    float pen = x;
    for (char c : text) {
        const GlyphBitmap& g = font.Glyph(static_cast<char32_t>(c), size);
        list.AddGlyph(frame,
                      Rect{pen + g.bearingX, baseline + g.bearingY - g.height, static_cast<float>(g.width),
                           static_cast<float>(g.height)},
                      g, color);
        pen += g.advance;
    }
}

struct Scene {
    SpritePtr gradient = Sprite::Create("gradient", Gradient(64, 48));
    SpritePtr disc = Sprite::Create("disc", Disc(40, Color(1.0f, 0.6f, 0.1f)));
    SpritePtr glow = Sprite::Create("glow", Disc(64, Color(0.3f, 0.5f, 1.0f)));
    SpritePtr white = Sprite::Create("white", Texture(4, 4, Color::White()));
    std::vector<SpritePtr> tiles;
    BitmapFont font;

    Scene() {
        for (int i = 0; i < 12; ++i)
            tiles.push_back(Sprite::Create("tile" + std::to_string(i),
                                           Stripes(6 + i, 5 + i, Color::FromBytes(40 + 17 * i, 200 - 13 * i, 90, 255),
                                                   Color::FromBytes(250, 30 + 18 * i, 160, 120 + 10 * i))));
    }

    void Build(DrawList& list) {
        list.Clear(Rect{0, 0, Width, Height}, Color::FromBytes(18, 22, 48), font);
        const Transform2D id = Transform2D::Identity();
        // A picture scaled up, one at its own size, one mirrored.
        list.AddSprite(id, Rect{20, 700, 250, 240}, *gradient, Color::White());
        list.AddSprite(id, Rect{290, 880, 64, 48}, *gradient, Color::White());
        list.AddSprite(Transform2D::FromTrs({470, 880}, 0, {-1, 1}), Rect{0, 0, 96, 72}, *gradient, Color::White());
        // Tinted and translucent pictures over it; additive light; grey.
        list.AddSprite(id, Rect{60, 760, 80, 80}, *disc, Color::White());
        list.AddSprite(id, Rect{150, 740, 120, 120}, *disc, Color(0.4f, 1.0f, 0.8f, 0.7f));
        list.AddSprite(id, Rect{100, 680, 160, 160}, *glow, Color(1.0f, 0.9f, 0.7f, 0.9f), Material::Mode::Additive);
        list.AddSprite(id, Rect{290, 700, 160, 120}, *gradient, Color::White(), Material::Mode::Grayscale);
        list.AddSprite(id, Rect{330, 720, 100, 100}, *disc, Color(1, 1, 1, 0.8f), Material::Mode::Grayscale);
        // Fills: opaque, translucent overlapping, turned.
        list.AddFill(id, Rect{20, 560, 150, 100}, Color(0.9f, 0.2f, 0.3f));
        list.AddFill(id, Rect{90, 590, 150, 100}, Color(0.2f, 0.8f, 0.3f, 0.5f));
        list.AddFill(Transform2D::FromTrs({360, 610}, 30, {1, 1}), Rect{-60, -40, 120, 80}, Color(1, 0.85f, 0.2f, 0.8f));
        list.AddSprite(id, Rect{250, 560, 40, 40}, *white, Color(0.5f, 0.5f, 1.0f, 0.6f));
        // Turned and tilted pictures.
        list.AddSprite(Transform2D::FromTrs({120, 450}, 25, {1, 1}), Rect{-80, -60, 160, 120}, *gradient, Color::White());
        list.AddSprite(Transform2D::FromTrs({300, 450}, -40, {1.0f, 0.5f}), Rect{-60, -60, 120, 120}, *disc,
                       Color(1, 1, 1, 0.9f));
        list.AddSprite(Transform2D::FromTrs({450, 450}, 70, {1, 1}), Rect{-50, -40, 100, 80}, *gradient,
                       Color(1.0f, 0.7f, 0.7f, 1.0f), Material::Mode::Grayscale);
        // Glyphs: upright at two sizes, and a turned line.
        Text(list, font, "WEBGL AND PAINTER 0123456789", 20, 360, 18, Color::White());
        Text(list, font, "Vorn 42!", 20, 310, 36, Color(1.0f, 0.8f, 0.2f, 0.85f));
        Text(list, font, "turned text", 0, 0, 18, Color(0.6f, 1.0f, 1.0f), Transform2D::FromTrs({300, 300}, 20, {1, 1}));
        // Clips: one, nested inside it, and an empty one that hides all it holds.
        list.PushClip(Rect{20, 100, 240, 160});
        list.AddSprite(id, Rect{0, 80, 200, 200}, *gradient, Color::White());
        list.AddSprite(Transform2D::FromTrs({200, 180}, 15, {1, 1}), Rect{-70, -70, 140, 140}, *disc, Color::White());
        list.PushClip(Rect{120, 140, 200, 60});
        list.AddFill(id, Rect{0, 0, 540, 960}, Color(0.1f, 0.4f, 1.0f, 0.6f));
        Text(list, font, "CLIPPED TEXT", 100, 160, 18, Color::White());
        list.PopClip();
        list.PopClip();
        list.PushClip(Rect{300, 100, 0, 100});
        list.AddFill(id, Rect{0, 0, 540, 960}, Color::Red());
        list.PopClip();
        // Many small quads of a dozen pictures: what batching is for.
        for (int i = 0; i < 240; ++i) {
            const SpritePtr& tile = tiles[static_cast<size_t>(i % 12)];
            const float x = 290 + (i % 20) * 12.0f, y = 100 + (i / 20) * 12.0f;
            list.AddSprite(Transform2D::FromTrs({x, y}, static_cast<float>(i * 7 % 90), {1, 1}), Rect{-5, -5, 10, 10},
                           *tile, Color::White(), i % 5 == 0 ? Material::Mode::Grayscale : Material::Mode::Normal);
        }
        list.AddSprite(id, Rect{20, 20, 500, 60}, *glow, Color(1, 0.4f, 0.8f, 1), Material::Mode::Additive);
    }
};

// A quiet tone looped through the page's audio, and what the device did with it a moment later.
struct AudioCheck {
    Audio::AudioMixer mixer{Tone()};
    std::unique_ptr<Audio::Web::WebAudioDevice> device;

    static std::vector<Audio::AudioClip> Tone() {
        std::vector<int16_t> samples(static_cast<size_t>(Audio::SampleRate) * Audio::Channels / 2);
        for (size_t i = 0; i < samples.size(); i += 2)
            samples[i] = samples[i + 1] =
                static_cast<int16_t>(3000 * std::sin(2 * 3.14159265 * 441.0 * static_cast<double>(i / 2) / Audio::SampleRate));
        std::vector<Audio::AudioClip> clips;
        clips.emplace_back(std::move(samples));
        return clips;
    }
    void Report(const char* when) const {
        std::printf("webgl-demo: audio %s: %s, %d Hz, %llu frames mixed\n", when,
                    device->Running() ? "running" : "suspended", device->DeviceRate(),
                    static_cast<unsigned long long>(device->FramesMixed()));
    }
};

void StartAudio() {
    auto check = std::make_unique<AudioCheck>();
    auto device = Audio::Web::WebAudioDevice::Open(check->mixer);
    if (!device) {
        Log::Warning("Audio: no sound device ({0}); the game plays silent", device.ErrorMessage());
        return;
    }
    check->device = std::move(*device);
    check->mixer.PlayLoop(0, 0, 0.5f);
    EM_ASM({ Module.demoAudioDevice = $0; }, check->device.get());
    check->Report("at start");
    // The tone plays on as long as the page stays open (after main has returned), so the check is
    // left to live with the page.
    emscripten_async_call([](void* arg) { static_cast<const AudioCheck*>(arg)->Report("after 1.5 s"); },
                          check.release(), 1500);
}

// The page's state for as long as it is open: the list, the painter's picture of it, and the
// renderer, which draws the list every animation frame (as the game does) and compares its picture
// with the painter's after the first frame and again whenever its context has come back.
struct Page {
    StderrLogSink sink;
    Log::SinkHandle logging;
    Scene scene;
    DrawList list;
    Texture painted{Width, Height};
    std::unique_ptr<Engine::Web::WebGlDrawListRenderer> renderer;
    size_t uploadsFirst = 0;
    size_t frames = 0;
    size_t comparedRestorations = 0;
    bool firstWithin = false;

    void Frame() {
        if (!renderer->ContextLost()) ++frames;
        renderer->Draw(list, Width, Height);
        // The first frame uploads every picture; the second must upload nothing new. Both must
        // look as the painter's.
        if (frames == 1) {
            uploadsFirst = renderer->UploadedTextures();
            firstWithin = Compare("first frame: ", false, true);
        }
        if (frames == 2) Compare("", true, firstWithin);
        if (renderer->Restorations() != comparedRestorations && !renderer->ContextLost()) {
            comparedRestorations = renderer->Restorations();
            uploadsFirst = renderer->UploadedTextures();
            Compare("after the context came back: ", true, true);
        }
    }

    // Prints the figures; shows them on the page when `show` (with the verdict of this and the
    // earlier comparison both). Answers whether this one was within the tolerance.
    bool Compare(const std::string& when, bool show, bool earlierWithin) {
        std::vector<uint8_t> gl(static_cast<size_t>(Width) * Height * 4);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
        // The framebuffer's rows run bottom-up, the painter's top-down.
        double sums[3] = {0, 0, 0};
        size_t off = 0;
        int worst = 0;
        for (int y = 0; y < Height; ++y) {
            const uint8_t* g = &gl[static_cast<size_t>(Height - 1 - y) * Width * 4];
            const uint8_t* p = painted.Pixel(0, y);
            for (int x = 0; x < Width; ++x, g += 4, p += 4) {
                int most = 0;
                for (int c = 0; c < 3; ++c) {
                    const int d = std::abs(g[c] - p[c]);
                    sums[c] += d;
                    most = std::max(most, d);
                }
                worst = std::max(worst, most);
                if (most > 32) ++off;
            }
        }
        const double pixels = static_cast<double>(Width) * Height;
        char text[400];
        std::snprintf(text, sizeof(text),
                      "webgl-demo: %s%zu commands; mean difference per channel R %.3f G %.3f B %.3f /255; pixels off "
                      "by more than 32/255: %zu (%.3f %%); largest difference %d/255; draw calls %zu; textures %zu "
                      "(after the first frame %zu)",
                      when.c_str(), list.Size(), sums[0] / pixels, sums[1] / pixels, sums[2] / pixels, off,
                      100.0 * off / pixels, worst, renderer->LastDrawCalls(), renderer->UploadedTextures(), uploadsFirst);
        std::puts(text);
        const bool within = sums[0] / pixels <= 1.0 && sums[1] / pixels <= 1.0 && sums[2] / pixels <= 1.0 &&
                            off <= pixels * 0.005 && renderer->UploadedTextures() == uploadsFirst;
        std::puts(within ? "webgl-demo: within the painter's tolerance" : "webgl-demo: OUTSIDE the painter's tolerance");
        const bool both = within && earlierWithin;
        if (show) ShowFigures((std::string(text) + (both ? " -- within tolerance" : " -- OUTSIDE tolerance")).c_str());
        return within;
    }
};

}  // namespace

int main() {
    auto page = std::make_unique<Page>();
    page->logging = Log::AddSink(page->sink);
    StartAudio();
    page->scene.Build(page->list);
    Painter().Paint(page->list, page->painted);
    ShowPainterPixels("#painter", page->painted.Bytes().data(), Width, Height);
    page->renderer = Engine::Web::WebGlDrawListRenderer::Create("#webgl");
    if (!page->renderer) {
        ShowFigures("webgl-demo: no WebGL");
        std::puts("webgl-demo: no WebGL");
        return 1;
    }
    // The page lives as long as it is open: the frame loop takes it.
    emscripten_set_main_loop_arg([](void* arg) { static_cast<Page*>(arg)->Frame(); }, page.release(), 0, EM_FALSE);
    return 0;
}
