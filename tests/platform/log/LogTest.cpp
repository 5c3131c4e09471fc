#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vorn::Platform::ILogSink;
using Vorn::Platform::Log;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;

// Lines are formatted on the stack up to 500 bytes; a longer one must still arrive whole.
TEST(LogTest, FormattedLinesArriveWholeAtEveryLength) {
    for (const size_t length : {size_t{0}, size_t{12}, size_t{499}, size_t{500}, size_t{5000}}) {
        LogCapture capture;
        const std::string name(length, 'n');
        Log::Warning("Could not payout {0} {1}!", 3, name);
        ASSERT_EQ(capture.Lines().size(), 1u) << length;
        EXPECT_EQ(capture.Lines()[0].text, "Could not payout 3 " + name + "!") << length;
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    }
}

// A sink that ends its own registration while it writes.
class LeavingSink final : public ILogSink {
public:
    LeavingSink() : _handle(Log::AddSink(*this)) {}
    void Write(LogLevel, std::string_view) override {
        ++written;
        _handle = Log::SinkHandle();
    }
    int written = 0;

private:
    Log::SinkHandle _handle;
};

// With few sinks and with more than the stack's copy holds, every sink registered when the line
// began gets it, even when one leaves during the line.
TEST(LogTest, ASinkLeavingWhileWritingDoesNotCostTheOthersTheLine) {
    for (const int extra : {0, 12}) {
        LeavingSink leaving;
        std::vector<std::unique_ptr<LogCapture>> captures;
        for (int i = 0; i < extra + 1; ++i) captures.push_back(std::make_unique<LogCapture>());
        Log::Info("line {0}", 1);
        Log::Info("line {0}", 2);
        EXPECT_EQ(leaving.written, 1) << extra;
        for (const auto& capture : captures) EXPECT_EQ(capture->Lines().size(), 2u) << extra;
    }
}

}  // namespace
