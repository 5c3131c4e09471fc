#pragma once

#include "controller/IAppsflyerTracking.h"

namespace Vorn::Controller {

// Reports nothing: the stand-in until the AppsFlyer client exists.
class NullAppsflyerTracking final : public IAppsflyerTracking {
public:
    void TutorialComplete() override {}
};

}  // namespace Vorn::Controller
