#include "installer/StartupInstaller.h"

#include "controller/IAppsflyerTracking.h"
#include "controller/NullAppsflyerTracking.h"
#include "controller/tracking/ITracking.h"
#include "controller/tracking/NullTracking.h"
#include "platform/di/Container.h"

namespace Vorn::Installer {

void StartupInstaller::InstallBindings(Platform::DI::Container& c) {
    using namespace Vorn::Controller;
    c.Bind<IAppsflyerTracking, NullAppsflyerTracking>();
    c.Bind<Tracking::ITracking, Tracking::NullTracking>();
}

}  // namespace Vorn::Installer
