#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"
#include "tables/Color.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {
class Image;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller {
class ICharacterUpgrade;
class TerritoryController;
}
namespace Vorn::Tables {
struct CharacterData;
}
namespace Vorn::Signals {
struct TerritoryUpdate;
}

namespace Vorn::View::Territory {

class CharacterView;

// The territory a scene shows: the slot machine's background, the territory's colour overlay and
// its five characters. Redrawn whole from the current state whenever a territory is resolved and
// after every upgrade, heal, damage or reset; never changed bit by bit.
class TerritoryView final : public Platform::Engine::Component {
public:
    // Editor fields: set by the scene content after AddComponent.
    Platform::Engine::Image* _slotMachineBackground = nullptr;
    Platform::Engine::Image* _colorOverlay = nullptr;
    std::vector<CharacterView*> _characters;  // in position order
    // Raised toward the character view that changed (not global, no arguments).
    const Platform::FlowGraph::SignalDefinition* UpgradeSignal = nullptr;
    // Raised globally (no arguments) when the territory has just been completed.
    const Platform::FlowGraph::SignalDefinition* TerritoryCompleteSignal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::TerritoryController& territory,
              Controller::ICharacterUpgrade& upgrade);

    const std::vector<CharacterView*>& Characters() const { return _characters; }
    bool IsTerritoryCompleted() const;

    // Draws the current territory with the characters' current levels. (The spelling is the
    // flow graphs' name for it.)
    void IntializeTerritory();
    void SetBackgrounds(std::string_view slotMachineBackground, const Tables::Color& colorOverlay);
    void InitCharacter(int32_t position, const Tables::CharacterData& characterData, int32_t level);

private:
    void OnTerritoryUpdate(const Signals::TerritoryUpdate& update);

    Controller::TerritoryController* _territory = nullptr;
    Controller::ICharacterUpgrade* _upgrade = nullptr;
    Platform::Signals::Connection _onUpdate;
    Platform::Signals::Connection _onInitialization;
};

}  // namespace Vorn::View::Territory
