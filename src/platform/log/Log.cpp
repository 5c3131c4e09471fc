#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Vorn::Platform {

namespace {

struct LogState {
    std::vector<ILogSink*> sinks;
    LogLevel minimum = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    if (level < state.minimum) return;
    // A sink may remove itself while writing; iterate over a copy of the list, on the stack for
    // the few sinks a process has (so that a line costs no allocation).
    constexpr size_t KeptOnStack = 8;
    if (state.sinks.size() <= KeptOnStack) {
        std::array<ILogSink*, KeptOnStack> sinks{};
        const size_t count = state.sinks.size();
        std::copy(state.sinks.begin(), state.sinks.end(), sinks.begin());
        for (size_t i = 0; i < count; ++i) sinks[i]->Write(level, message);
        return;
    }
    auto sinks = state.sinks;
    for (auto* sink : sinks) sink->Write(level, message);
}

Log::SinkHandle Log::AddSink(ILogSink& sink) {
    State().sinks.push_back(&sink);
    return SinkHandle(&sink);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

Log::SinkHandle& Log::SinkHandle::operator=(SinkHandle&& other) noexcept {
    if (this != &other) {
        this->~SinkHandle();
        _sink = other._sink;
        // With a null pointer the source's destructor returns early, so the sink stays registered
        // under this handle.
        other._sink = nullptr;
    }
    return *this;
}

Log::SinkHandle::~SinkHandle() {
    if (!_sink) return;
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
    _sink = nullptr;
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
    // The view need not end in a NUL, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(line.size()), line.data());
}

FileLogSink::FileLogSink(const std::string& path) : _file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    if (!_file) return;
    std::fprintf(_file, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(line.size()), line.data());
    std::fflush(_file);
}

// The handle is declared after the lines and so destroyed first: the sink leaves the list before
// its storage goes.
LogCapture::LogCapture() : _handle(Log::AddSink(*this)) {}

void LogCapture::Write(LogLevel level, std::string_view line) { _lines.push_back({level, std::string(line)}); }

int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [&](const Line& l) { return l.level == level && l.text == text; }));
}

int LogCapture::CountContaining(LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace Vorn::Platform
