#pragma once

#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ICharacters;
class ITargetData;
class ITerritoryLevel;
}

namespace Vorn::Controller {

// Copies the current target's level and characters into a territory scene's own models, when the
// scene is wired and on every TargetChanged while refreshing is enabled. The scene works on the
// copy: damage dealt in an attack never touches the target itself.
class TargetDataController {
public:
    TargetDataController(Model::ITargetData& target, Model::ICharacters& characters, Model::ITerritoryLevel& level,
                         Platform::Signals::SignalHub& signalBus);

    bool EnableRefresh() const { return _enableRefresh; }
    void SetEnableRefresh(bool enable) { _enableRefresh = enable; }

    // Copies, then fires TerritoryLevelChanged so that the scene resolves its territory again.
    void Refresh();

private:
    Model::ITargetData& _target;
    Model::ICharacters& _characters;
    Model::ITerritoryLevel& _level;
    Platform::Signals::SignalHub& _signalBus;
    bool _enableRefresh = true;
    Platform::Signals::Connection _onTargetChanged;
};

}  // namespace Vorn::Controller
