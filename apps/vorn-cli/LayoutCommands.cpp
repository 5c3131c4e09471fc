// The layout of what the player sees, for checks from outside: every visible widget of the loaded
// scene with its rectangle, its text, whether it takes taps, and the menu screen it belongs to.
#include "vorn-cli/Handlers.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/ui/Text.h"
#include "view/ui/MenuScreen.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Vorn::Cli {

namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Rect;

// The overlap of two rectangles, or none when they share no area. Touching edges count as none,
// and so does a rectangle without width or height. For example, x from 0 to 100 against x from 80
// to 200 gives x 80 and width 20.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Rounds to tenths, so 12.34 becomes 12.3. Four plain numbers in braces make a JSON array, in the
// order x, y, width, height.
nlohmann::ordered_json RectJson(const Rect& r) {
    auto round = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    return {round(r.x), round(r.y), round(r.width), round(r.height)};
}

// A local rectangle of an object's own frame in world coordinates (upright layouts: the corners'
// bounds).
Rect ToWorld(const GameObject& object, const Rect& local) {
    const auto transform = object.Transform().LocalToWorld();
    const auto a = transform.Apply(local.Min()), b = transform.Apply(local.Max());
    // A negative scale can swap the two corners; min and abs keep the origin at the lower corner
    // and the size from going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Walks the object tree depth first and appends to the caller's array, which must outlive it. The
// array and the counter are shared by the whole walk, while path, clip and screen are handed down
// per branch, so a change made for one object reaches its descendants but not its siblings.
struct Walk {
    Platform::Engine::IGlyphSource& glyphs;
    nlohmann::ordered_json& widgets;
    // Counts reported widgets only, so the numbers have no gaps, and a parent comes before its
    // children.
    int order = 0;

    void Visit(const GameObject& object, const std::string& parentPath, std::optional<Rect> clip,
               const std::string* screen) {
        // Leaving here drops the whole subtree. ActiveSelf is enough because the walk has already
        // passed through every parent.
        if (object.IsDestroyed() || !object.ActiveSelf()) return;
        const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
        // The nearest MenuScreen at or above an object wins. The pointer refers to the component's
        // own Name, which is copied only when a widget is written.
        if (const auto* marked = object.GetComponent<View::UI::MenuScreen>()) screen = &marked->Name;
        const Rect bounds = object.Transform().WorldBounds();

        const auto* image = object.GetComponent<Platform::Engine::Image>();
        const bool drawsImage = image && image->IsActiveAndEnabled() && image->Visible() && image->GetColor().a > 0.0f;
        const auto* text = object.GetComponent<Platform::Engine::Text>();
        const bool drawsText = text && text->IsActiveAndEnabled() && text->Visible() && !text->Runs().empty();
        const auto* button = object.GetComponent<Platform::Engine::Button>();
        const bool taps = button && button->IsActiveAndEnabled();
        // An image or text without a button can also take a tap, and may so block what lies
        // beneath. It is tested at the middle of the full bounds, not of the clipped part.
        const bool catches = taps || (image && image->IsActiveAndEnabled() && image->IsRaycastTarget(bounds.Center())) ||
                             (text && text->IsActiveAndEnabled() && text->IsRaycastTarget(bounds.Center()));

        // An object clipped away entirely is not reported, yet its children are still visited,
        // since they may lie outside its bounds.
        std::optional<Rect> shown = clip ? Intersect(bounds, *clip) : std::optional<Rect>(bounds);
        if ((drawsImage || drawsText || catches) && shown) {
            nlohmann::ordered_json widget;
            widget["path"] = path;
            widget["order"] = order++;
            widget["rect"] = RectJson(*shown);
            widget["text"] = drawsText ? nlohmann::ordered_json(text->PlainText()) : nlohmann::ordered_json(nullptr);
            if (drawsText) {
                // Drawn text need not match the object's box, so its rectangle is computed and
                // clipped separately; it can be null while "rect" is not.
                const Rect drawn = text->DrawnRect(glyphs, object.Transform().LocalRect());
                const Rect world = ToWorld(object, drawn);
                auto visible = clip ? Intersect(world, *clip) : std::optional<Rect>(world);
                widget["textRect"] = visible ? RectJson(*visible) : nlohmann::ordered_json(nullptr);
                widget["cut"] = text->GetOverflow() == Platform::Engine::Text::Overflow::Ellipsis;
            }
            // Null means that no image is drawn; an image drawn without a sprite still gives a
            // string.
            widget["image"] = drawsImage ? nlohmann::ordered_json(image->ShownSprite() ? image->ShownSprite()->Name() : "")
                                         : nlohmann::ordered_json(nullptr);
            widget["taps"] = taps;
            // Present only for widgets that take taps: a button that is not interactable is listed
            // with "taps" true and "enabled" false.
            if (taps) widget["enabled"] = button->Interactable();
            widget["catches"] = catches;
            widget["screen"] = screen ? nlohmann::ordered_json(*screen) : nlohmann::ordered_json(nullptr);
            widgets.push_back(std::move(widget));
        }
        // A mask clips what lies below it.
        if (object.GetComponent<Platform::Engine::RectMask>()) {
            // Nested masks can only narrow the clip: a mask from x 0 to 300 inside a clip from 0
            // to 200 leaves 0 to 200. With no overlap left, nothing below can show and the branch
            // ends.
            clip = clip ? Intersect(bounds, *clip) : std::optional<Rect>(bounds);
            if (!clip) return;
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), path, clip, screen);
    }
};

}  // namespace

// Runs no frames, so the answer is a snapshot of one moment and the objects stay put during the
// walk.
Answer HandleLayout(Session& session, Request&) {
    if (!session.SceneSettled()) return Fail("a scene is loading");
    auto& engine = session.Engine();
    Platform::Engine::Scene& scene = engine.Scenes().ActiveScene();
    Answer answer = Ok();
    answer["scene"] = session.SceneName();
    answer["width"] = engine.GetScreen().Width();
    answer["height"] = engine.GetScreen().Height();
    auto widgets = nlohmann::ordered_json::array();
    Walk walk{engine.Renderer().Glyphs(), widgets};
    // What lies off the screen is not seen: the screen clips like a mask.
    const Rect screen{0.0f, 0.0f, static_cast<float>(engine.GetScreen().Width()),
                      static_cast<float>(engine.GetScreen().Height())};
    // Starting with the screen as clip means each reported rectangle lies within the width and
    // height given above.
    for (size_t i = 0; i < scene.RootCount(); ++i) walk.Visit(scene.Root(i), "", screen, nullptr);
    answer["widgets"] = std::move(widgets);
    // The scene's menu screens, open or not: what the screen command can open.
    auto screens = nlohmann::ordered_json::array();
    for (const auto* menu : View::UI::MenuScreen::InScene(scene)) screens.push_back(menu->Name);
    answer["screens"] = std::move(screens);
    return answer;
}

}  // namespace Vorn::Cli
