#pragma once

// Stand-ins for the collaborators of the slot machine rules that other parts of the game own.

#include "controller/IRandom.h"
#include "controller/IResourceHandler.h"
#include "controller/ISceneTransitionHandler.h"
#include "model/ITerritoryLevel.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "vocabulary/LocalStoreBase.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace Vorn::Testing {

class FakeTerritoryLevel final : public Model::ITerritoryLevel {
public:
    int32_t Level() const override { return level; }
    void SetLevel(int32_t value) override { level = value; }
    int32_t level = 0;
};

// Records the switches; a started switch stays in transition, as a loading scene does.
class FakeSceneTransitionHandler final : public Controller::ISceneTransitionHandler {
public:
    bool IsInTransition() const override { return inTransition; }
    bool SwitchToScene(Controller::Scenes scene, bool, bool) override {
        if (inTransition) return false;
        switches.push_back(scene);
        inTransition = true;
        return true;
    }
    std::vector<Controller::Scenes> switches;
    bool inTransition = false;
};

// Answers NextInt(min, max) from a script of rolls and records the ranges it was asked for.
class ScriptedRandom final : public Controller::IRandom {
public:
    int32_t NextInt() override { return Next(); }
    int32_t NextInt(int32_t min, int32_t max) override {
        ranges.emplace_back(min, max);
        return Next();
    }
    double NextDouble() override { return 0.0; }

    std::deque<int32_t> rolls;
    std::vector<std::pair<int32_t, int32_t>> ranges;

private:
    int32_t Next() {
        if (rolls.empty()) {
            ADD_FAILURE() << "more rolls drawn than scripted";
            return 0;
        }
        const int32_t roll = rolls.front();
        rolls.pop_front();
        return roll;
    }
};

// Records every payout instead of paying it.
class RecordingResourceHandler final : public Controller::IResourceHandler {
public:
    void GainResource(Model::GameResources resource, int32_t amount) override { gained.emplace_back(resource, amount); }
    void GainResource(const Model::ResourcePayout& payout) override { gained.push_back(payout); }
    void LooseResource(Model::GameResources, int32_t) override {}
    void SetResource(Model::GameResources, int32_t) override {}
    std::vector<Model::ResourcePayout> gained;
};

// An in-memory preference store behind LocalStoreBase for the length of a test.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() { Controller::LocalStoreBase::SetStore(&store); }
    ~StoreFixture() override { Controller::LocalStoreBase::SetStore(nullptr); }

    Platform::MemoryPreferenceStore store;
};

}  // namespace Vorn::Testing
