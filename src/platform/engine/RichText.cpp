/*
 * Splits text with colour tags into runs, each a piece of plain text with an optional colour.
 * Parse scans once, tracking where unemitted literal text starts and a stack of open colours; a
 * recognised tag first flushes that text in the colour in force, then pushes or pops. Strip joins
 * the runs of the same parse.
 */
#include "platform/engine/RichText.h"

#include "platform/log/Log.h"

namespace Vorn::Platform::Engine {

namespace {

// Lowers only `text`, and only ASCII letters, so `prefix` must already be in lower case.
bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::optional<Color> ReadColour(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return Color::FromHex(value);
    return Color::FromName(value);
}

void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    size_t literalStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i);
        // With no '>' left no later tag can close, so the rest is literal.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i, close - i + 1);
        bool handled = false;
        if (StartsWithCaseless(tag, "<color=")) {
            // Drops 7 characters in front and the '>' behind: a tag of 11 characters leaves a
            // value of 3, such as red.
            std::string_view value = tag.substr(7, tag.size() - 8);
            if (auto color = ReadColour(value)) {
                Append(runs, text.substr(literalStart, i - literalStart), current());
                stack.push_back(*color);
                handled = true;
            } else {
                Log::Warning("Text: unknown colour {0}", value);
            }
        } else if (StartsWithCaseless(tag, "</color>") && tag.size() == 8 && !stack.empty()) {
            Append(runs, text.substr(literalStart, i - literalStart), current());
            stack.pop_back();
            handled = true;
        }
        if (handled) {
            i = close + 1;
            literalStart = i;
        } else {
            // Moves on by one character, not past the '>', so that a valid tag between the two is
            // still found.
            ++i;  // the '<' stays as literal text
        }
    }
    Append(runs, text.substr(literalStart), current());
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    for (const auto& run : Parse(text)) plain += run.text;
    return plain;
}

}  // namespace Vorn::Platform::Engine
