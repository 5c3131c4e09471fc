/*
 * Passes each log line to JavaScript as pointer and length, since a string_view need not end in a
 * zero, and picks the console method by the level's number.
 */
#include "vorn-web/ConsoleLogSink.h"

#include <emscripten.h>

namespace {

EM_JS(void, vorn_console_write, (int level, const char* line, size_t size), {
    const text = UTF8ToString(line, size);
    if (level >= 2)
        console.error(text);
    else if (level == 1)
        console.warn(text);
    else
        console.info(text);
});

}  // namespace

namespace Vorn::Apps::Web {

void ConsoleLogSink::Write(Platform::LogLevel level, std::string_view line) {
    vorn_console_write(static_cast<int>(level), line.data(), line.size());
}

}  // namespace Vorn::Apps::Web
