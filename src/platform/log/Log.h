#pragma once

#include <fmt/format.h>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

// A destination of log lines. Sinks are called on the main thread, in the order they were added.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The engine's log: one process-wide list of sinks, like the engine log the game was written for.
// Messages are the game's fixed texts; callers format them with fmt ("{0}" placeholders).
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        WriteFormatted(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    static void Write(LogLevel level, std::string_view message);

    // Formats on the stack: a line of up to 500 bytes costs no allocation (a spin may log one).
    template <typename... Args>
    static void WriteFormatted(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }

    // Adds a sink; the returned handle removes it again when destroyed.
    class SinkHandle {
    public:
        SinkHandle() = default;
        explicit SinkHandle(ILogSink* sink) : _sink(sink) {}
        SinkHandle(SinkHandle&& other) noexcept : _sink(other._sink) { other._sink = nullptr; }
        SinkHandle& operator=(SinkHandle&& other) noexcept;
        SinkHandle(const SinkHandle&) = delete;
        SinkHandle& operator=(const SinkHandle&) = delete;
        ~SinkHandle();

    private:
        ILogSink* _sink = nullptr;
    };
    [[nodiscard]] static SinkHandle AddSink(ILogSink& sink);

    // Lines below this level are dropped (the stderr sink of a quiet tool, say).
    static void SetMinimumLevel(LogLevel level);
};

// Writes "[level] message" to standard error.
class StderrLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

// Appends lines to a file, flushed after each line so that a crash keeps what was logged.
class FileLogSink final : public ILogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return _file != nullptr; }
    void Write(LogLevel level, std::string_view line) override;

private:
    std::FILE* _file = nullptr;
};

// Keeps every line while it lives; tests read what was logged. Registers itself on construction.
class LogCapture final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    void Write(LogLevel level, std::string_view line) override;

    const std::vector<Line>& Lines() const { return _lines; }
    // How many lines of that level are equal to text.
    int Count(LogLevel level, std::string_view text) const;
    // How many lines of that level contain the fragment.
    int CountContaining(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::SinkHandle _handle;
};

}  // namespace Vorn::Platform
