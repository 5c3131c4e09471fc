/*
 * Finds the Game scene's views afresh on each call, so no pointer is kept here across a scene
 * switch. The readers turn a view that was not found into JSON null instead of failing. Tap and
 * WaitUntilShown work on an object the caller already holds.
 */
#include "vorn-cli/GameViews.h"

#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/json/Record.h"
#include "view/SceneTransition.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SlotMachine.h"
#include "view/slot_machine/SymbolObject.h"
#include "view/ui/SpinButton.h"

namespace Vorn::Cli::GameViews {

View::SceneTransition* StageSwitch(Session& session) { return Find<View::SceneTransition>(session, "Game"); }

View::SlotMachine::SlotMachine* Machine(Session& session) {
    return Find<View::SlotMachine::SlotMachine>(session, "Game");
}

View::UI::SpinButton* SpinButton(Session& session) { return Find<View::UI::SpinButton>(session, "Game"); }

nlohmann::ordered_json StageName(Session& session) {
    auto* stage = StageSwitch(session);
    if (!stage) return nullptr;
    return std::string(Json::EnumName(stage->CurrentStage()));
}

nlohmann::ordered_json ReelSymbols(Session& session) {
    auto* machine = Machine(session);
    if (!machine) return nullptr;
    auto symbols = nlohmann::ordered_json::array();
    for (const auto* reel : machine->Reels()) {
        // A missing reel, payline symbol or sprite still adds a null entry, so an index in the
        // array keeps matching the reel at that index.
        const auto* symbol = reel ? reel->PaylineSymbol() : nullptr;
        if (symbol && symbol->Sprite())
            symbols.push_back(symbol->Sprite()->Name());
        else
            symbols.push_back(nullptr);
    }
    return symbols;
}

bool Tap(Session& session, const Platform::Engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    // True says only that a tap was injected, not that this object took it.
    session.Engine().GetInput().InjectTap(object.Transform().WorldBounds().Center());
    return true;
}

std::optional<int> WaitUntilShown(Session& session, Platform::Engine::GameObject& object, int budget) {
    // The object may go with its scene while frames run.
    const Platform::Engine::ObjectRef ref(object);
    const auto shown = session.RunUntil(
        [&ref] {
            auto* alive = ref.Get();
            // A destroyed object ends the wait too, instead of using up the budget; the check
            // after the run tells that case from a shown object.
            return !alive || alive->ActiveInHierarchy();
        },
        budget);
    if (!shown || !ref.Get()) return std::nullopt;
    return shown;
}

}  // namespace Vorn::Cli::GameViews
