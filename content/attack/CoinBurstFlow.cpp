/*
 * Sets the Animator's Burst trigger when the burst signal reaches this object; without an Animator
 * nothing happens.
 */
#include "attack/CoinBurstFlow.h"

#include "platform/engine/routine/Animator.h"
#include "platform/engine/scene/GameObject.h"

namespace Vorn::Content {

void CoinBurstFlow::Awake() {
    OnReceived(_burst, [this](const Platform::FlowGraph::SignalEvent&) {
        if (auto* animator = GetComponent<Platform::Engine::Animator>()) animator->SetTrigger("Burst");
    });
}

}  // namespace Vorn::Content
