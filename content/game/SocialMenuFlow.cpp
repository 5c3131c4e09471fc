#include "game/SocialMenuFlow.h"

#include "platform/engine/ui/Button.h"
#include "platform/flowgraph/SignalEvent.h"
#include "view/ui/MenuButton.h"
#include "view/ui/MenuScreen.h"

namespace Vorn::Content {

SocialMenuFlow::SocialMenuFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& menu,
                               std::vector<Entry> entries, Platform::Engine::Scene& scene)
    : Flow(hub), _menu(menu), _entries(std::move(entries)), _scene(scene) {}

void SocialMenuFlow::Awake() {
    for (const Entry& entry : _entries) {
        View::UI::MenuButton* menuButton = entry.menuButton;
        _clicks.push_back(entry.button->Clicked().Subscribe([menuButton] { menuButton->OnButtonClick(); }));
    }
    OnGlobal(_menu, [this](const Platform::FlowGraph::SignalEvent& event) {
        const auto* action = event.Arg<View::UI::MenuActions>(0);
        if (!action) return;
        for (View::UI::MenuScreen* screen : View::UI::MenuScreen::InScene(_scene))
            if (screen->Action != *action && screen->IsOpen()) screen->Close();
    });
}

}  // namespace Vorn::Content
