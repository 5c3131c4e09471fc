/*
 * Turns the page's arguments into a PageOptions in one walk from left to right. Each name except
 * the bare --fixedstep takes the next argument as its value. The first wrong argument ends the
 * walk with a failure, so a caller gets complete options or a message.
 */
#include "vorn-web/PageOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Vorn::Apps::Web {

namespace {

// The whole text must be digits: from_chars takes no plus sign or leading space, stops at the x of
// "12x", and reports a number beyond 64 bits as an error.
std::optional<uint64_t> WholeNumber(const std::string& text) {
    uint64_t value = 0;
    const auto* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// strtod also reads "inf" and "nan", so the caller has to check for a finite value itself.
std::optional<double> Decimal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Platform::Result<PageOptions> PageOptions::Parse(const std::vector<std::string>& arguments) {
    using R = Platform::Result<PageOptions>;
    PageOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--fixedstep") {
            options.fixedStep = true;
            continue;
        }
        if (i + 1 >= arguments.size()) return R::Failure(name + " needs a value");
        // Steps past the value whatever it looks like: "--seed --fixedstep" fails as a bad seed. A
        // setting given twice keeps its last value.
        const std::string& value = arguments[++i];
        if (name == "--seed") {
            auto seed = WholeNumber(value);
            if (!seed) return R::Failure("seed must be a whole number, not \"" + value + "\"");
            options.seed = seed;
        } else if (name == "--start") {
            auto start = Decimal(value);
            // Seconds since 1970 up to the year 9999, in whole milliseconds.
            if (!start || !std::isfinite(*start) || *start < 0 || *start > 253402300799.0)
                return R::Failure("start must be seconds since 1970, not \"" + value + "\"");
            options.startTime = start;
        } else if (name == "--frames") {
            auto frames = WholeNumber(value);
            if (!frames) return R::Failure("frames must be a whole number, not \"" + value + "\"");
            options.frames = *frames;
        } else if (name == "--renderer") {
            if (value != "webgl" && value != "canvas" && value != "auto")
                return R::Failure("renderer must be webgl, canvas or auto, not \"" + value + "\"");
            options.renderer = value;
        } else {
            return R::Failure("unknown setting " + name);
        }
    }
    return options;
}

}  // namespace Vorn::Apps::Web
