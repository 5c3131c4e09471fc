/*
 * Checks how a RequiredParts gathers missing parts. Need calls are chained on an object made with
 * a flow's name, Failure gives the resulting message as text, and Check either returns or ends the
 * process with that message. The first test compares messages row by row, including lists whose
 * missing elements are named by index; the other two run Check with the parts present and with one
 * null.
 */
#include "platform/flowgraph/RequiredParts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Vorn::Platform::FlowGraph::RequiredParts;

// The tests take the addresses of these two as parts that are present; their values are never
// read.
int objectA = 0;
int objectB = 0;

TEST(RequiredPartsTest, TheFailureNamesTheFlowAndEveryMissingPartInOrder) {
    struct Case {
        const char* what;
        RequiredParts check;
        std::string failure;
    };
    // The index in the message is the position in the row, counted from 0. The first element is
    // present, so the names begin at reels[1], not reels[0].
    const std::array<int*, 3> reels{&objectA, nullptr, nullptr};
    const std::vector<int*> extras{nullptr, &objectB};
    const Case cases[] = {
        {"all given",
         RequiredParts("AFlow").Need("panel", &objectA).Need("reels", std::array<int*, 2>{&objectA, &objectB}), ""},
        {"one pointer", RequiredParts("AFlow").Need("panel", &objectA).Need("button", static_cast<int*>(nullptr)),
         "AFlow is built without its required parts: button"},
        {"elements of a row", RequiredParts("BFlow").Need("reels", reels),
         "BFlow is built without its required parts: reels[1], reels[2]"},
        {"a list and a pointer", RequiredParts("CFlow").Need("extras", extras).Need("text", nullptr),
         "CFlow is built without its required parts: extras[0], text"},
        {"an empty list needs nothing", RequiredParts("DFlow").Need("extras", std::vector<int*>{}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check.Failure(), c.failure) << c.what;
}

TEST(RequiredPartsTest, CheckReturnsWhenEveryPartIsThere) {
    RequiredParts("AFlow").Need("panel", &objectA).Need("reels", std::array<int*, 1>{&objectB}).Check();
    SUCCEED();
}

TEST(RequiredPartsTest, CheckEndsTheProcessNamingTheFlowAndThePartInEveryBuildType) {
    // Not an assert: the check stays in Release builds, which the suite runs.
    EXPECT_DEATH(RequiredParts("ShopFlow").Need("panel", &objectA).Need("closeButton", nullptr).Check(),
                 "ShopFlow is built without its required parts: closeButton");
}

}  // namespace
