#include "platform/engine/ui/RichText.h"

#include "platform/log/Log.h"

#include <array>

namespace Vorn::Platform::Engine {

namespace {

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

// Appends to the first `used` runs, reusing the strings of runs beyond them (their capacity).
void Append(std::vector<TextRun>& runs, size_t& used, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (used > 0 && runs[used - 1].color == color) {
        runs[used - 1].text.append(text);
        return;
    }
    if (used < runs.size()) {
        runs[used].text.assign(text);
        runs[used].color = color;
    } else {
        runs.push_back({std::string(text), color});
    }
    ++used;
}

// The open colour tags: a few inline, deeper nesting on the heap.
class ColourStack {
public:
    void Push(Color c) {
        if (_depth < _inline.size()) _inline[_depth] = c;
        else _deeper.push_back(c);
        ++_depth;
    }
    void Pop() {
        if (_depth > _inline.size()) _deeper.pop_back();
        --_depth;
    }
    bool Empty() const { return _depth == 0; }
    std::optional<Color> Top() const {
        if (_depth == 0) return std::nullopt;
        return _depth <= _inline.size() ? _inline[_depth - 1] : _deeper.back();
    }

private:
    std::array<Color, 8> _inline{};
    std::vector<Color> _deeper;
    size_t _depth = 0;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    ParseInto(text, runs);
    return runs;
}

void RichText::ParseInto(std::string_view text, std::vector<TextRun>& runs) {
    size_t used = 0;
    ColourStack stack;
    size_t literalStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i);
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i, close - i + 1);
        bool handled = false;
        if (StartsWithCaseless(tag, "<color=")) {
            std::string_view value = tag.substr(7, tag.size() - 8);
            if (auto color = ReadColour(value)) {
                Append(runs, used, text.substr(literalStart, i - literalStart), stack.Top());
                stack.Push(*color);
                handled = true;
            } else {
                Log::Warning("Text: unknown colour {0}", value);
            }
        } else if (StartsWithCaseless(tag, "</color>") && tag.size() == 8 && !stack.Empty()) {
            Append(runs, used, text.substr(literalStart, i - literalStart), stack.Top());
            stack.Pop();
            handled = true;
        }
        if (handled) {
            i = close + 1;
            literalStart = i;
        } else {
            ++i;  // the '<' stays as literal text
        }
    }
    Append(runs, used, text.substr(literalStart), stack.Top());
    runs.resize(used);
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    for (const auto& run : Parse(text)) plain += run.text;
    return plain;
}

}  // namespace Vorn::Platform::Engine
