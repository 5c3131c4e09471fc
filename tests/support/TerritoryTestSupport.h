#pragma once

// Small stand-ins shared by the tests of territories, targets and payouts.

#include "controller/ISceneTransitionHandler.h"
#include "controller/tracking/ITracking.h"
#include "controller/tracking/events/TerritoryChange.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "tables/TerritoryLevelDB.h"
#include "vocabulary/LocalStoreBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vorn::Testing {

// An in-memory preference store behind LocalStoreBase for the life of the fixture.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() { Controller::LocalStoreBase::SetStore(&store); }
    ~StoreFixture() override { Controller::LocalStoreBase::SetStore(nullptr); }

    Platform::MemoryPreferenceStore store;
};

// A territory table of count territories named "T0", "T1", ... with five characters each.
inline Tables::TerritoryLevelDB MakeTerritories(int count) {
    Tables::TerritoryLevelDB db;
    for (int t = 0; t < count; ++t) {
        Tables::TerritoryLevelData territory;
        territory.TerritoryLevel = "T" + std::to_string(t);
        territory._mapLocationSprite = "location_" + std::to_string(t);
        territory._slotMachineBackgroundTexture = "slot_background_" + std::to_string(t);
        for (int c = 0; c < 5; ++c) {
            Tables::CharacterData character;
            character.DisplayName = "C" + std::to_string(c);
            character.Sprite = "character_" + std::to_string(t * 5 + c);
            territory.Characters.push_back(character);
        }
        db.TerritoryLevels.push_back(territory);
    }
    return db;
}

// Keeps every territory change it is sent.
class RecordingTracking final : public Controller::Tracking::ITracking {
public:
    void TerritoryChange(const Controller::Tracking::Events::TerritoryChange& event) override {
        changes.push_back(event);
    }
    void Login(const Controller::Tracking::Events::Login&) override {}
    void Registration(const Controller::Tracking::Events::Login&) override {}
    void ClientFunnel(const Controller::Tracking::Events::ClientFunnel&) override {}
    std::vector<Controller::Tracking::Events::TerritoryChange> changes;
};

// Records the scene switches asked for, and starts none of them.
class RecordingSceneTransitions final : public Controller::ISceneTransitionHandler {
public:
    bool IsInTransition() const override { return false; }
    bool SwitchToScene(Controller::Scenes scene, bool isAfterLevelUp, bool canSwitchToIdentity) override {
        switches.push_back({scene, isAfterLevelUp, canSwitchToIdentity});
        return true;
    }
    struct Switch {
        Controller::Scenes scene;
        bool isAfterLevelUp;
        bool canSwitchToIdentity;
        bool operator==(const Switch&) const = default;
    };
    std::vector<Switch> switches;
};

}  // namespace Vorn::Testing
