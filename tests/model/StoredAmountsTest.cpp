// Amounts read from a damaged store through the whole app-wide container: what no rule can produce
// is clamped on reading, with a warning naming the key, and the store keeps its text; what the
// rules allow (negative revenge) is read as stored.
#include "controller/RevengeController.h"
#include "model/Frenzy.h"
#include "model/IBets.h"
#include "model/IEnergy.h"
#include "model/IShields.h"
#include "platform/di/Container.h"
#include "support/AppFixture.h"

#include <functional>

namespace {

using namespace Vorn;

class StoredAmountsTest : public Testing::AppFixture {};

TEST_F(StoredAmountsTest, ImpossibleAmountsAreClampedOnReading) {
    struct Case {
        const char* key;
        const char* stored;
        std::function<int32_t(Platform::DI::Container&)> read;
        int32_t expected;
        bool warned;
    };
    const Case cases[] = {
        {"energy", R"({"v":-7})", [](auto& c) { return c.template Resolve<Model::IEnergy>().CurrentEnergy(); }, 0, true},
        {"shields", R"({"v":-1})", [](auto& c) { return c.template Resolve<Model::IShields>().Amount(); }, 0, true},
        {"frenzy", R"({"v":-2147483648})", [](auto& c) { return c.template Resolve<Model::Frenzy>().Amount(); }, 0, true},
        {"bets.currentModificator", R"({"v":-3})", [](auto& c) { return c.template Resolve<Model::IBets>().CurrentModificator(); }, 1, true},
        {"bets.currentModificator", R"({"v":0})", [](auto& c) { return c.template Resolve<Model::IBets>().CurrentModificator(); }, 1, true},
        // The shipped table has six steps.
        {"bets.currentModificatorBracketIndex", R"({"v":99})",
         [](auto& c) { return c.template Resolve<Model::IBets>().ModificatorBracketIndex(); }, 5, true},
        {"bets.currentModificatorBracketIndex", R"({"v":-1})",
         [](auto& c) { return c.template Resolve<Model::IBets>().ModificatorBracketIndex(); }, 0, true},
        {"revengeAmount", R"({"v":-4})", [](auto& c) { return c.template Resolve<Controller::RevengeController>().Amount(); }, -4, false},
        {"energy", R"({"v":12})", [](auto& c) { return c.template Resolve<Model::IEnergy>().CurrentEnergy(); }, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        store = {};
        store.Set(c.key, c.stored);
        Platform::LogCapture capture;
        Start();
        EXPECT_EQ(c.read(context->Container()), c.expected);
        EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Warning, std::string("Stored value of ") + c.key + " is "),
                  c.warned ? 1 : 0);
        EXPECT_EQ(store.Get(c.key), c.stored) << "reading writes nothing";
        Stop();
    }
}

}  // namespace
