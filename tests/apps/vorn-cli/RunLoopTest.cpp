// The command loop of vorn-cli run over a store that refuses writes: a command whose changes are
// not stored is never answered ok, and they are stored once the store takes writes again.
#include "vorn-cli/RunLoop.h"

#include "common/GameSetup.h"
#include "controller/ICoinController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "vocabulary/LocalStoreBase.h"
#include "vorn-cli/Session.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

namespace Vorn::Cli {
namespace {

// Drives RunCommands in the test's own process rather than as a child, so that the test can switch
// the store between refusing and taking writes and read it directly. One session lives through all
// the commands, and so does the change the store refused. The order is the point: a write is
// refused, a harmless command is still refused while that write is pending, and the same command
// is ok once the store works.
TEST(RunLoopTest, ACommandWhoseWritesTheStoreRefusedFailsAndIsStoredLater) {
    Apps::CommonOptions options;
    options.store = "memory";
    options.startTime = 1'700'000'000.0;
    auto setup = Apps::GameSetup::Create(options);
    ASSERT_TRUE(setup) << setup.ErrorMessage();
    // static_cast checks nothing: it holds because options.store is "memory".
    auto& store = static_cast<Platform::MemoryPreferenceStore&>((*setup)->Store());
    Platform::LogCapture log;
    Session session(**setup, 7);

    // Hands the loop one line and parses all it printed, so a second answer line would make the
    // parse throw.
    const auto answer = [&](const std::string& line) {
        std::istringstream in(line + "\n");
        std::ostringstream out;
        RunCommands(session, in, out);
        return nlohmann::ordered_json::parse(out.str());
    };

    store.SetFailWrites(true);
    const auto refused = answer(R"({"cmd":"resource","op":"set","resource":"Coin","amount":5})");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["error"], "not stored (the preference store refused the write): coins, coinsLastChangeAmount");
    EXPECT_EQ(session.App().Resolve<Controller::ICoinController>().Amount(), 5) << "the game plays on with the new value";
    EXPECT_EQ(answer(R"({"cmd":"state"})")["ok"], false) << "nothing is ok while a change is not stored";

    store.SetFailWrites(false);
    // "state" changes nothing itself; its ok means that the loop stored the pending coins first.
    const auto next = answer(R"({"cmd":"state"})");
    EXPECT_EQ(next["ok"], true);
    EXPECT_EQ(store.Get("coins"), R"({"v":5})") << "the refused write was tried again, not dropped";
    EXPECT_FALSE(Controller::LocalStoreBase::HasUnsaved());
}

}  // namespace
}  // namespace Vorn::Cli
