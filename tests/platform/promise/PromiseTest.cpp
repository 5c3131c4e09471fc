/*
 * Pins down how promises pass values and errors along a chain and how long they stay alive, then
 * how a timer settles promises from its updates. Continuations run synchronously, inside Resolve
 * or Reject or at once on a promise already settled, so the tests check results directly after
 * each call. Timer waits move only when Update is called.
 */
#include "platform/promise/Promise.h"
#include "platform/promise/PromiseTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vorn::Platform::Error;
using Vorn::Platform::Promise;
using Vorn::Platform::PromiseTimer;
using Vorn::Platform::TimeData;

TEST(PromiseTest, ThenChainsValuesAndFlattensPromises) {
    Promise<int> source;
    Promise<std::string> inner;
    std::string result;
    source.Then([](int v) { return v * 2; })
        .Then([&](int v) {
            EXPECT_EQ(v, 42);
            // Returning a promise makes the next step wait for it and receive its value, not the
            // promise itself. So resolving the source gives 21 * 2 = 42 here, and the result stays
            // empty until inner resolves.
            return inner;
        })
        .Then([&](const std::string& s) { result = s; });
    source.Resolve(21);
    EXPECT_TRUE(result.empty());
    inner.Resolve("done");
    EXPECT_EQ(result, "done");
}

TEST(PromiseTest, RejectionSkipsThenAndReachesCatchAndFinally) {
    Promise<int> source;
    std::vector<std::string> calls;
    // Finally runs but lets the rejection pass on to Catch. Catch handles it, so the chain
    // continues as a success and the last step runs.
    source.Then([&](int) { calls.push_back("then"); })
        .Finally([&] { calls.push_back("finally"); })
        .Catch([&](const Error& e) { calls.push_back("catch " + e.message); })
        .Then([&] { calls.push_back("after catch"); });
    source.Reject(Error{"Login: timeout"});
    source.Resolve(1);  // settled once only
    EXPECT_EQ(calls, (std::vector<std::string>{"finally", "catch Login: timeout", "after catch"}));
}

TEST(PromiseTest, ContinuationOnASettledPromiseRunsAtOnce) {
    int seen = 0;
    Promise<int>::Resolved(5).Then([&](int v) { seen = v; });
    EXPECT_EQ(seen, 5);
    bool rejected = false;
    // Done is called for either outcome and gets a status to inspect.
    Promise<void>::Rejected(Error{"x"}).Done([&](const Vorn::Platform::Status& s) { rejected = !s.Ok(); });
    EXPECT_TRUE(rejected);
}

// A request dropped with its client never settles its promise; what hangs on it must go with
// the last handle instead of keeping itself alive.
TEST(PromiseTest, AnUnsettledChainIsFreedWithItsLastHandle) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    {
        Promise<int> source;
        source.Then([captured](int) { return Promise<std::string>(); })
            .Finally([captured] {})
            .Catch([captured](const Error&) {});
        source.Done([captured](const Vorn::Platform::Result<int>&) {});
        // Gives up the test's own reference, so from here only the stored continuations keep the
        // value alive. If one of them leaked, the weak pointer would not expire.
        captured.reset();
    }
    EXPECT_TRUE(watch.expired());
}

// A continuation may drop the last outside handle of the promise that is settling.
TEST(PromiseTest, AContinuationMayDropThePromiseThatRunsIt) {
    // Resolve runs on the promise that the first continuation destroys. The shared state must
    // survive until the second one has also run, with 7 + 1 = 8.
    auto held = std::make_unique<Promise<int>>();
    std::vector<int> seen;
    held->Then([&](int v) {
        seen.push_back(v);
        held.reset();
    });
    held->Then([&](int v) { seen.push_back(v + 1); });
    held->Resolve(7);
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
}

TEST(PromiseTimerTest, WaitForResolvesOnTheFrameThatReachesTheTime) {
    PromiseTimer timer;
    int resolved = 0;
    timer.WaitFor(10.0).Then([&] { ++resolved; });
    // Nine updates add up to 9 seconds, and the tenth reaches exactly 10, which is enough to
    // resolve.
    for (int i = 0; i < 9; ++i) timer.Update(1.0);
    EXPECT_EQ(resolved, 0);
    timer.Update(1.0);
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(timer.PendingCount(), 0u);
}

TEST(PromiseTimerTest, WaitStartedInAContinuationIsCheckedFromTheNextUpdate) {
    PromiseTimer timer;
    std::vector<int> updates;
    timer.WaitUntil([](const TimeData& t) { return t.elapsedUpdates == 1; }).Then([&] {
        // This wait begins during the first update and is not checked in it. The second update
        // gives it elapsedUpdates 1 and the third gives 2, so each wait counts from its own start.
        timer.WaitUntil([&](const TimeData& t) {
            updates.push_back(t.elapsedUpdates);
            return t.elapsedUpdates == 2;
        });
    });
    timer.Update(0.016);
    EXPECT_TRUE(updates.empty());
    timer.Update(0.016);
    timer.Update(0.016);
    EXPECT_EQ(updates, (std::vector<int>{1, 2}));
}

}  // namespace
