/*
 * Fires the "Pop" trigger on the object's Animator each time the upgrade signal is received;
 * without an Animator nothing happens.
 */
#include "game/CharacterUpgradeFlow.h"

#include "platform/engine/routine/Animator.h"
#include "platform/engine/scene/GameObject.h"

namespace Vorn::Content {

void CharacterUpgradeFlow::Awake() {
    OnReceived(_upgrade, [this](const Platform::FlowGraph::SignalEvent&) {
        if (auto* animator = GetComponent<Platform::Engine::Animator>()) animator->SetTrigger("Pop");
    });
}

}  // namespace Vorn::Content
