/*
 * Decides how each map location looks and plays the unlock sequence after a level-up. Awake hides
 * the banner and starts Present, a routine that waits for the locations, styles them, scrolls to
 * the current one and, if a level was just gained, opens it with animation and banner. Show is the
 * one place that turns a Look into visible parts.
 */
#include "world_map/WorldMapFlow.h"

#include "platform/engine/routine/Animator.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/territory/BackToMainView.h"
#include "view/territory/LevelView.h"
#include "view/world_map/MapLocationView.h"
#include "view/world_map/MapScroller.h"

#include <algorithm>
#include <string>

namespace Vorn::Content {

using Platform::Engine::GameObject;
using View::WorldMap::MapLocationView;

WorldMapFlow::WorldMapFlow(Platform::FlowGraph::FlowSignalHub& hub, const Parts& parts) : Flow(hub), _parts(parts) {
    // Reports missing parts by name at construction, before Awake and Present rely on them.
    Platform::FlowGraph::RequiredParts("WorldMapFlow")
        .Need("map", _parts.map)
        .Need("level", _parts.level)
        .Need("back", _parts.back)
        .Need("play", _parts.play)
        .Need("banner", _parts.banner)
        .Need("bannerText", _parts.bannerText)
        .Check();
}

void WorldMapFlow::Awake() {
    _onPlay = _parts.play->Clicked().Subscribe([this] { _parts.back->GoBackToMain(); });
    _parts.banner->SetActive(false);
    StartRoutine(Present());
}

// Limits the level to a valid index: level 7 on a map of 5 locations gives 4. The empty map is
// handled first, because the upper bound would be -1 and std::clamp requires it not to be below
// the lower one.
int32_t WorldMapFlow::CurrentLocation() const {
    if (_parts.map->LocationCount() == 0) return 0;
    return std::clamp(_parts.level->CurrentLevel(), 0, _parts.map->LocationCount() - 1);
}

// Sets every part on each call, so a location can go from any look to any other without leftovers.
// Ahead gives the grey picture and lock, Reached the coloured picture and footsteps, Current the
// coloured picture and gold frame. Missing parts are skipped.
void WorldMapFlow::Show(MapLocationView& location, Look look) {
    auto set = [](GameObject* part, bool active) {
        if (part) part->SetActive(active);
    };
    set(location.Image, look != Look::Ahead);
    set(location.ImageBW, look == Look::Ahead);
    set(location.Lock, look == Look::Ahead);
    set(location.Footsteps, look == Look::Reached);
    set(location.GetGameObject().FindChild("Current"), look == Look::Current);
    if (location.NameText && location.MapLocationData()) location.NameText->SetText(location.MapLocationData()->Name());
}

Platform::Engine::Routine WorldMapFlow::Present() {
    // The map builds its locations when it starts.
    co_await Platform::Engine::WaitUntil{[this] { return _parts.map->LocationCount() > 0; }};
    // Read once and kept across the waits below, so the location styled here is also the one
    // unlocked later.
    const int32_t current = CurrentLocation();
    const bool afterLevelUp = _parts.level->IsAfterLevelUp();
    for (int32_t i = 0; i < _parts.map->LocationCount(); ++i) {
        // With current at 2, locations 0 and 1 are Reached, 2 is Current and the rest are Ahead.
        // After a level-up, 2 starts as Ahead too, so that there is something to unlock.
        Look look = i < current ? Look::Reached : i == current ? Look::Current : Look::Ahead;
        if (afterLevelUp && i == current) look = Look::Ahead;  // it is about to open
        Show(*_parts.map->GetMapLocation(i), look);
    }
    _parts.map->ScrollToLocation(current);
    if (!afterLevelUp) co_return;

    // Holds the locked look for a moment after the scroll call before the unlocking begins.
    co_await Platform::Engine::WaitForSeconds{UnlockDelaySeconds};
    MapLocationView& unlocked = *_parts.map->GetMapLocation(current);
    if (unlocked.UnlockLocation) unlocked.UnlockLocation->SetTrigger("Unlock");
    _parts.banner->SetActive(true);
    if (_parts.bannerText && unlocked.MapLocationData())
        _parts.bannerText->SetText("NEW TERRITORY UNLOCKED!\n" + unlocked.MapLocationData()->Name());
    co_await Platform::Engine::WaitForSeconds{BannerSeconds};
    // Only now does the location take its final look: the lock and grey picture go off, and the
    // colour and frame come on, as the banner closes.
    Show(unlocked, Look::Current);
    _parts.banner->SetActive(false);
}

}  // namespace Vorn::Content
