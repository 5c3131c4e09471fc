/*
 * Forwards button clicks to the menu buttons and listens for the menu signal. When one menu is
 * asked for, the open screens of the others are closed; opening the wanted one is not done here.
 */
#include "game/SocialMenuFlow.h"

#include "platform/engine/ui/Button.h"
#include "platform/flowgraph/RequiredParts.h"
#include "platform/flowgraph/SignalEvent.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/MenuButton.h"
#include "view/ui/MenuScreen.h"

#include <string>

namespace Vorn::Content {

SocialMenuFlow::SocialMenuFlow(Platform::FlowGraph::FlowSignalHub& hub,
                               const Platform::FlowGraph::SignalDefinition& menu, std::vector<Entry> entries,
                               Platform::Engine::Scene& scene)
    : Flow(hub), _menu(menu), _entries(std::move(entries)), _scene(scene) {
    Platform::FlowGraph::RequiredParts check("SocialMenuFlow");
    for (size_t i = 0; i < _entries.size(); ++i) {
        // Names each part by its index, such as "entries[2].button", so a failed check points at
        // the exact entry.
        const std::string at = "entries[" + std::to_string(i) + "].";
        check.Need(at + "button", _entries[i].button).Need(at + "menuButton", _entries[i].menuButton);
    }
    check.Check();
}

void SocialMenuFlow::Awake() {
    for (const Entry& entry : _entries) {
        View::UI::MenuButton* menuButton = entry.menuButton;
        // Keeps what Subscribe returns for each button, and captures the component's pointer by
        // value.
        _clicks.push_back(entry.button->Clicked().Subscribe([menuButton] { menuButton->OnButtonClick(); }));
    }
    OnGlobal(_menu, [this](const Platform::FlowGraph::SignalEvent& event) {
        const auto* menu = event.Payload<View::FlowSignals::Menu>();
        if (!menu) return;
        // The screens are looked up anew for each event, so no list of them has to be kept up to
        // date.
        for (View::UI::MenuScreen* screen : View::UI::MenuScreen::InScene(_scene))
            if (screen->Action != menu->action && screen->IsOpen()) screen->Close();
    });
}

}  // namespace Vorn::Content
