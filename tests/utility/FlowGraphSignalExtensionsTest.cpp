/*
 * Tests raising a flow signal globally through the static helper, which takes the signal as a
 * pointer or a reference plus an argument list. Its return value tells whether the signal was
 * raised: a null signal or arguments that don't fit the definition give false. A listener and a
 * recorder on the same hub show what arrived.
 */
#include "utility/FlowGraphSignalExtensions.h"

#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Vorn;
using Platform::FlowGraph::SignalDefinition;
using Platform::FlowGraph::SignalEvent;
using Utility::FlowGraph::FlowGraphSignalExtensions;

class FlowGraphSignalExtensionsTest : public ::testing::Test {
protected:
    Platform::LogCapture log;
    Platform::FlowGraph::FlowSignalHub hub;
    // Declared after the hub because members are initialised in order and the recorder is built
    // from it.
    Platform::FlowGraph::SignalRecorder recorder{hub};
};

TEST_F(FlowGraphSignalExtensionsTest, RaisesGloballyWithoutSenderOrReceiverCarryingTheArguments) {
    auto& signal = hub.Define("PurchaseFinished", SignalDefinition::Types<bool, int64_t>());
    bool success = false;
    int64_t payout = 0;
    auto listener = hub.ListenGlobal(signal, [&](const SignalEvent& e) {
        EXPECT_EQ(e.sender, nullptr);
        EXPECT_EQ(e.receiver, nullptr);
        EXPECT_TRUE(e.global);
        success = *e.Arg<bool>(0);
        payout = *e.Arg<int64_t>(1);
    });

    // The definition asks for int64_t, so the number is given that type explicitly; a bare 25000
    // would be an int.
    EXPECT_TRUE(FlowGraphSignalExtensions::GlobalInvoke(&signal, {true, int64_t{25000}}));
    EXPECT_TRUE(success);
    EXPECT_EQ(payout, 25000);
}

TEST_F(FlowGraphSignalExtensionsTest, AnUnsetSignalRaisesNothingAndWrongArgumentsAreDropped) {
    EXPECT_FALSE(FlowGraphSignalExtensions::GlobalInvoke(nullptr));
    EXPECT_TRUE(recorder.All().empty());
    // An unset signal is a normal case and leaves no log line either.
    EXPECT_TRUE(log.Lines().empty());

    auto& noArguments = hub.Define("NewNotification");
    EXPECT_TRUE(FlowGraphSignalExtensions::GlobalInvoke(noArguments));
    EXPECT_FALSE(FlowGraphSignalExtensions::GlobalInvoke(noArguments, {1}));
    // Still 1: the call with the surplus argument never reached the recorder.
    EXPECT_EQ(recorder.Count("NewNotification"), 1);
}

}  // namespace
