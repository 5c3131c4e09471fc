#pragma once

#include "platform/log/Log.h"

namespace Vorn::Apps::Web {

// Log lines into the browser's console, at the console's level of each line.
class ConsoleLogSink final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel level, std::string_view line) override;
};

}  // namespace Vorn::Apps::Web
