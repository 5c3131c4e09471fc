/*
 * Keeps a scene's title text in step with the model. AddTo puts the component on the title's own
 * object and registers Wire as an injection; Wire stores the container and subscribes to three
 * signals. Each signal, like Start, leads to Refresh, which looks the models up again and rewrites
 * the text, so no name or level is cached here.
 */
#include "common/SceneHeader.h"

#include "controller/facebook/FacebookProfile.h"
#include "controller/facebook/IFacebook.h"
#include "installer/SceneWiring.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "signals/TerritoryInitialization.h"
#include "signals/facebook/FacebookProfileSet.h"

#include <fmt/format.h>

namespace Vorn::Content {

void SceneHeader::AddTo(Platform::Engine::Text& title, Installer::SceneWiring& wiring, Shows shows) {
    // A name is shown as typed, cut to the header's width.
    title.SetRichText(false);
    title.SetOverflow(Platform::Engine::Text::Overflow::Ellipsis);
    auto& header = title.GetGameObject().AddComponent<SceneHeader>(title, shows);
    wiring.AddInjection([&header](Platform::DI::Container& c) { header.Wire(c); });
}

std::string SceneHeader::PlayerText(const std::string& firstName, int level) {
    if (!firstName.empty()) return firstName;
    return fmt::format("LEVEL {0}", level + 1);
}

void SceneHeader::Wire(Platform::DI::Container& container) {
    _container = &container;
    auto* hub = container.TryResolve<Platform::Signals::SignalHub>();
    // Without a hub no signal updates the text, but the container is already stored, so a later
    // Start can still fill it in.
    if (!hub) return;
    _onProfile = hub->Subscribe<Signals::Facebook::FacebookProfileSet>([this] { Refresh(); });
    _onLevel = hub->Subscribe<Signals::TerritoryInitialization>([this] { Refresh(); });
    _onTarget = hub->Subscribe<Signals::TargetChanged>([this] { Refresh(); });
    Refresh();
}

void SceneHeader::Refresh() {
    // If Start comes before Wire there is nothing to look up yet; Wire's own Refresh fills the
    // text then.
    if (!_container) return;
    if (_shows == Shows::Target) {
        // Without target data the title keeps the text it had.
        if (auto* target = _container->TryResolve<Model::ITargetData>()) _text.SetText(target->Name());
        return;
    }
    std::string name;
    if (auto* facebook = _container->TryResolve<Controller::Facebook::IFacebook>();
        facebook && facebook->IsLoggedIn() && facebook->Profile().UserProfile)
        name = facebook->Profile().UserProfile->FirstName();
    const auto* level = _container->TryResolve<Model::ITerritoryLevel>();
    // A missing level model counts as level 0, so a guest then reads "LEVEL 1".
    _text.SetText(PlayerText(name, level ? level->Level() : 0));
}

}  // namespace Vorn::Content
