#pragma once

#include "platform/log/Log.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "vocabulary/LocalStoreBase.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {

// A social graph of three users (alice and bob are friends and play; carol is bob's friend and
// does not play) and the SDK stand-in over it, logged out, on an in-memory store.
class FacebookTestWorld : public ::testing::Test {
protected:
    FacebookTestWorld() {
        Controller::LocalStoreBase::SetStore(&store);
        graph.AddUser({"alice", "Alice Anders", true});
        graph.AddUser({"bob", "Bob Brown Jr", true});
        graph.AddUser({"carol", "Carol", false});
        graph.AddFriendship("alice", "bob");
        graph.AddFriendship("bob", "carol");
    }
    ~FacebookTestWorld() override { Controller::LocalStoreBase::SetStore(nullptr); }

    // Frames until nothing more arrives (a bounded number).
    void Frames(int count = 4) {
        for (int i = 0; i < count; ++i) sdk.Pump();
    }
    void LogInAs(const std::string& user) {
        sdk.Outcomes().LoginUserId = user;
        sdk.LogInWithReadPermissions({"user_friends"}, {});
        Frames(1);
    }

    Platform::LogCapture log;
    Platform::MemoryPreferenceStore store;
    Platform::Services::MemorySocialGraph graph;
    Platform::Services::FacebookSdk sdk{graph, &store};
};

}  // namespace Vorn::Testing
