/*
 * Start builds the strip from copies of the template; after that each update moves the background
 * along with the strip and switches off the views outside the screen. Init has to come before
 * Start, or Start makes no locations. _locations serves lookup, scrolling and culling alike, and
 * ResizeLocationsRect sets the offset that UpdateBackground and ScrollToLocation read.
 */
#include "view/world_map/MapScroller.h"

#include "controller/ISceneTransitionHandler.h"
#include "controller/MapController.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/log/Log.h"
#include "view/world_map/MapLocationView.h"

#include <algorithm>

namespace Vorn::View::WorldMap {

using Platform::Engine::GameObject;
using Platform::Engine::Vector2;

void MapScroller::Init(Controller::MapController& mapController, Controller::ISceneTransitionHandler& scenes) {
    _mapController = &mapController;
    _scenes = &scenes;
}

void MapScroller::Start() {
    if (!_mapController) {
        Platform::Log::Warning("MapScroller started before Init");
        return;
    }
    GenerateMapLocations(_mapController->GetLocationCount());
}

void MapScroller::Update(float) {
    // The strip may have been dragged: the background follows it.
    UpdateBackground();
    UpdateCulling();
}

MapLocationView* MapScroller::GetMapLocation(int32_t index) const {
    if (index < 0 || index >= LocationCount()) return nullptr;
    return _locations[index];
}

float MapScroller::Spacing() const { return _layoutGroup ? _layoutGroup->Spacing() : 0.0f; }

void MapScroller::GenerateMapLocations(int32_t amount) {
    if (!_mapLocationTemplate || !_locationParent) {
        Platform::Log::Error("MapScroller: no location template or strip");
        return;
    }
    ResizeLocationsRect(amount);
    Platform::Engine::Scene& scene = GetGameObject().GetScene();
    // Runs from the last location down, so that location 0 is the last child and ends up at the
    // bottom of the vertical layout.
    for (int32_t position = amount - 1; position >= 0; --position) {
        GameObject& copy = scene.Instantiate(*_mapLocationTemplate, _locationParent, [this](GameObject& made) {
            made.SetActive(true);  // the template object itself is kept inactive
            if (auto* view = made.GetComponent<MapLocationView>(); view && _scenes) view->Init(*_scenes);
        });
        copy.Transform().SetAnchoredPosition({0.0f, 0.0f});
        copy.Transform().SetLocalRotation({0.0f, 0.0f, 0.0f});
        auto* view = copy.GetComponent<MapLocationView>();
        if (!view) {
            Platform::Log::Error("MapScroller: the location template has no MapLocationView");
            copy.Destroy();
            continue;
        }
        // A position without a location still keeps its view in the list, so the indexes of the
        // others do not shift.
        if (auto location = _mapController->GetMapLocation(position)) view->Assign(*location);
        _locations.push_back(view);
    }
    // The views were made in the order 2, 1, 0 for an amount of 3; reversed, the index equals the
    // position again.
    std::reverse(_locations.begin(), _locations.end());
    if (_layoutGroup) {
        _layoutGroup->LayoutNow();
        // The layout is needed only once; left on, it could move the remaining views when
        // UpdateCulling switches some off.
        _layoutGroup->SetEnabled(false);
    }
}

void MapScroller::ResizeLocationsRect(int32_t amount) {
    if (!_mapLocationTemplate || !_locationParent) return;
    float h = _mapLocationTemplate->Transform().Size().y;
    float s = Spacing();
    _backgroundOffsetY = h;
    _backgroundSizeDeltaOffsetY = 2.0f * h;
    auto& strip = _locationParent->Transform();
    // One slot more than there are locations: with h = 100, s = 10 and 3 locations the strip is
    // 110 * 4 = 440 high, and the background 440 + 200 = 640.
    Vector2 stripSize{strip.Size().x, (h + s) * static_cast<float>(amount + 1)};
    strip.SetSize(stripSize);
    if (_background) _background->Transform().SetSize(stripSize + Vector2{0.0f, _backgroundSizeDeltaOffsetY});
    UpdateBackground();
}

void MapScroller::UpdateBackground() {
    if (!_background || !_locationParent) return;
    // The background starts one template height below the strip, which uses up half of its extra
    // height; the other half is left at the top.
    _background->Transform().SetWorldPosition(
        {Transform().WorldPosition().x, _locationParent->Transform().WorldPosition().y - _backgroundOffsetY});
}

void MapScroller::ScrollToLocation(int32_t index) {
    MapLocationView* view = GetMapLocation(index);
    if (!view || !_locationParent) {
        Platform::Log::Warning("MapScroller: no location {0} to scroll to", index);
        return;
    }
    auto& strip = _locationParent->Transform();
    Vector2 stripPosition = strip.WorldPosition();
    // Moves the strip so that the view's position lands at half the scroller's height plus one
    // template height and the spacing. With offset 100, spacing 10, strip at 0, view at 220 and
    // height 800, y is 100 + 10 + 0 - 220 + 400 = 290, which takes the view to 510.
    float y = _backgroundOffsetY + Spacing() + stripPosition.y - view->Transform().WorldPosition().y +
              Transform().Size().y / 2.0f;
    strip.SetWorldPosition({stripPosition.x, y});
    UpdateBackground();
}

void MapScroller::UpdateCulling() {
    auto screenHeight = static_cast<float>(Services().screen.Height());
    bool above = false;
    for (MapLocationView* view : _locations) {
        bool visible = false;
        // The views run upwards by index, so once one lies above the screen the rest do too, and
        // are hidden without working out their bounds.
        if (!above) {
            auto bounds = view->Transform().WorldBounds();
            // _cullingPaddingTop widens the range below 0 and _cullingPaddingBottom the range
            // above the screen height: with 0 and 250 on a screen 1920 high, a view is hidden when
            // its top is under 0 or its bottom is at 2170 or more.
            if (bounds.YMax() < -_cullingPaddingTop) {
                visible = false;
            } else if (bounds.YMin() >= screenHeight + _cullingPaddingBottom) {
                above = true;
            } else {
                visible = true;
            }
        }
        GameObject& object = view->GetGameObject();
        if (object.ActiveSelf() != visible) object.SetActive(visible);
    }
}

}  // namespace Vorn::View::WorldMap
