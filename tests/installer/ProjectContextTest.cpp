#include "installer/ProjectContext.h"

#include "platform/signals/SignalHub.h"
#include "signals/AppFocus.h"
#include "support/AppFixture.h"
#include "view/AppFocusDetection.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

class ProjectContextTest : public Testing::AppFixture {};

// The rules alone (tools, rule tests) have no engine and no context object: AppFocus is still
// declared for its optional listeners, and nothing detects it.
TEST_F(ProjectContextTest, WithoutAnEngineAppFocusIsDeclaredAndNothingDetectsIt) {
    Start();
    EXPECT_TRUE(Get<Platform::Signals::SignalHub>().IsDeclared<Signals::AppFocus>());
    EXPECT_FALSE(context->Container().CanResolve<View::AppFocusDetection>());
}

}  // namespace
