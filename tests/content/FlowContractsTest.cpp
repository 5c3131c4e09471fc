/*
 * Builds flows from empty parts records and expects the process to die with a message that names
 * the flow and what it lacks. A table pairs the expected message with a function that builds the
 * flow, and one loop runs the pairs as death tests. Each build gets a fresh signal hub inside the
 * dying process, so the cases share no state and their order does not matter.
 */
#include "common/BackKeyFlow.h"
#include "game/BragFlow.h"
#include "game/CombinationFeedbackFlow.h"
#include "game/EventScreensFlow.h"
#include "game/GameTerritoryFlow.h"
#include "game/HudFlow.h"
#include "game/SettingsFlow.h"
#include "game/ShopFlow.h"
#include "game/SlotSignals.h"
#include "game/SlotStageFlow.h"
#include "game/SocialMenuFlow.h"
#include "game/SocialScreensFlow.h"
#include "game/SpinFlow.h"
#include "game/UpgradeCardsFlow.h"
#include "launch/LoginFlow.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/signals/SignalHub.h"
#include "view/ui/UpgradeScreen.h"
#include "world_map/WorldMapFlow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Vorn;
using namespace Vorn::Content;
using Platform::FlowGraph::FlowSignalHub;

// Every flow of the scenes checks its required parts as it is built: one built from an empty
// Parts record stops there, naming itself and its first required part (the scene tests build
// each flow whole, so a part wrongly marked as required shows there).
TEST(FlowContractsTest, AFlowBuiltWithoutARequiredPartStopsNamingTheFlowAndThePart) {
    // The failure text is a regular expression searched for in what the dying process writes to
    // stderr. That is why brackets are escaped: reels\[0\] matches the text reels[0], while a bare
    // [0] would be a character class and match reels0. A match may be partial, so parts listed
    // after the expected ones do not fail a case.
    struct Case {
        const char* failure;
        // Kept as a function so that nothing is built while the table is filled; the constructor
        // runs only inside the death test.
        std::function<void(FlowSignalHub&)> build;
    };
    const Case cases[] = {
        {"CombinationFeedbackFlow is built without its required parts: handler, reward, combinationData, reels\\[0\\]",
         [](FlowSignalHub& hub) { CombinationFeedbackFlow flow(hub, SlotSignals::Define(hub), {}); }},
        {"HudFlow is built without its required parts: resources",
         [](FlowSignalHub& hub) { HudFlow flow(hub, SlotSignals::Define(hub), {}); }},
        {"SpinFlow is built without its required parts: machine",
         [](FlowSignalHub& hub) { SpinFlow flow(hub, SlotSignals::Define(hub), {}); }},
        {"BragFlow is built without its required parts: brag",
         [](FlowSignalHub& hub) { BragFlow flow(hub, SlotSignals::Define(hub), {}); }},
        {"SlotStageFlow is built without its required parts: spinButton",
         [](FlowSignalHub& hub) { SlotStageFlow flow(hub, {}); }},
        {"ShopFlow is built without its required parts: shopButton",
         [](FlowSignalHub& hub) { ShopFlow flow(hub, {}); }},
        {"SettingsFlow is built without its required parts: gear",
         [](FlowSignalHub& hub) { SettingsFlow flow(hub, hub.Define("Menu"), {}); }},
        {"SocialScreensFlow is built without its required parts: bribes.root",
         [](FlowSignalHub& hub) { SocialScreensFlow flow(hub, hub.Define("Menu"), {}); }},
        {"EventScreensFlow is built without its required parts: news",
         [](FlowSignalHub& hub) { EventScreensFlow flow(hub, {}, {}); }},
        {"GameTerritoryFlow is built without its required parts: stages",
         [](FlowSignalHub& hub) { GameTerritoryFlow flow(hub, hub.Define("TerritoryCompleteSignal"), {}); }},
        {"WorldMapFlow is built without its required parts: map",
         [](FlowSignalHub& hub) { WorldMapFlow flow(hub, {}); }},
        {"LoginFlow is built without its required parts: screen",
         [](FlowSignalHub& hub) { LoginFlow flow(hub, hub.Define("ForceUpdate"), {}); }},
        {"SocialMenuFlow is built without its required parts: entries\\[0\\].button, entries\\[0\\].menuButton",
         [](FlowSignalHub& hub) {
             // This flow also takes a scene, so the case needs an engine. Backend and engine are
             // declared before the flow and therefore outlive it.
             Platform::Engine::HeadlessBackend backend;
             Platform::Engine::Engine engine{backend};
             SocialMenuFlow flow(hub, hub.Define("Menu"), {{}}, engine.Scenes().ActiveScene());
         }},
        {"UpgradeCardsFlow is built without its required parts: cards\\[0\\].portrait",
         [](FlowSignalHub& hub) {
             Platform::Signals::SignalHub signalBus;
             View::UI::UpgradeScreen screen;
             UpgradeCardsFlow flow(hub, signalBus, screen, {});
         }},
        {"BackKeyFlow is built without its required parts: scenes",
         [](FlowSignalHub& hub) {
             // What BackKeyFlow requires depends on its action. BackToGame needs the scenes,
             // passed here as null.
             BackKeyFlow flow(hub, hub.Define("BackPressed"), BackKeyFlow::Action::BackToGame, nullptr, {});
         }},
        {"BackKeyFlow is built without its required parts: question.panel, question.yes, question.no",
         [](FlowSignalHub& hub) {
             // The same null scenes with AskToQuit bring a different complaint: the three parts of
             // the question, all named in one message.
             BackKeyFlow flow(hub, hub.Define("BackPressed"), BackKeyFlow::Action::AskToQuit, nullptr, {});
         }},
    };
    for (const Case& c : cases) {
        // The statement runs in a child process, so the death leaves the test itself running. A
        // case fails if the flow is built without dying or dies with another message; being an
        // EXPECT, it lets the remaining cases run.
        EXPECT_DEATH(
            {
                FlowSignalHub hub;
                c.build(hub);
            },
            c.failure);
    }
}

}  // namespace
