#include "installer/ProjectContext.h"

#include "controller/LocalStoreBase.h"
#include "installer/DefaultInstaller.h"
#include "installer/GameAssets.h"
#include "platform/IClock.h"
#include "platform/store/IPreferenceStore.h"

namespace Vorn::Installer {

ProjectContext::ProjectContext(PlatformServices services, const GameAssets& assets)
    : _container(std::make_unique<Platform::DI::Container>()) {
    Controller::LocalStoreBase::SetStore(&services.Store);
    auto& c = *_container;
    c.BindInstance<Platform::IClock>(services.Clock);

    DefaultInstaller(assets).InstallBindings(c);

    c.Build();
}

ProjectContext::~ProjectContext() {
    _container.reset();
    Controller::LocalStoreBase::SetStore(nullptr);
}

}  // namespace Vorn::Installer
