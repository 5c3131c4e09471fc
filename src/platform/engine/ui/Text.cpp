#include "platform/engine/ui/Text.h"

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/IGlyphSource.h"
#include "platform/engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Platform::Engine {

namespace {

// Decodes one UTF-8 character at text[i] and moves i past it; bad bytes give U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80) return byte;
    int extra = (byte >= 0xF0) ? 3 : (byte >= 0xE0) ? 2 : (byte >= 0xC0) ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = byte & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return 0xFFFD;
        auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    return cp;
}

}  // namespace

Text::Text(std::string_view text, float fontSize) : _fontSize(fontSize > 0.0f ? fontSize : 24.0f) { SetText(text); }

void Text::SetText(std::string_view text) {
    if (text == _text && (!_runs.empty() || text.empty())) return;
    _text.assign(text);
    Parse();
}

void Text::SetRichText(bool enabled) {
    if (enabled == _richText) return;
    _richText = enabled;
    Parse();
}

void Text::Parse() {
    if (_richText) {
        RichText::ParseInto(_text, _runs);
    } else {
        _runs.resize(_text.empty() ? 0 : 1);
        if (!_runs.empty()) {
            _runs[0].text.assign(_text);
            _runs[0].color.reset();
        }
    }
    _measuredWith = nullptr;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const auto& run : _runs) plain += run.text;
    return plain;
}

void Text::SetFontSize(float size) {
    if (size > 0.0f) _fontSize = size;
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

void Text::MeasureLines(IGlyphSource& glyphs) const {
    int size = static_cast<int>(std::lround(_fontSize));
    if (_measuredWith == &glyphs && _measuredSize == size) return;
    _lineWidths.clear();
    float width = 0.0f;
    for (const auto& run : _runs) {
        for (size_t i = 0; i < run.text.size();) {
            char32_t cp = NextCodepoint(run.text, i);
            if (cp == U'\n') {
                _lineWidths.push_back(width);
                width = 0.0f;
                continue;
            }
            width += static_cast<float>(glyphs.Glyph(cp, size).advance);
        }
    }
    _lineWidths.push_back(width);
    _widest = *std::max_element(_lineWidths.begin(), _lineWidths.end());
    _cutWidth = -1.0f;
    _measuredWith = &glyphs;
    _measuredSize = size;
}

float Text::MeasureWidth(IGlyphSource& glyphs) const {
    MeasureLines(glyphs);
    return _widest;
}

Rect Text::DrawnRect(IGlyphSource& glyphs, const Rect& localRect) const {
    if (!_visible || _runs.empty()) return {};
    MeasureLines(glyphs);
    const int size = static_cast<int>(std::lround(_fontSize));
    const bool cutting = _overflow == Overflow::Ellipsis && _widest > localRect.width;
    if (cutting && _cutWidth != localRect.width) {
        CutLines(glyphs, size, localRect.width);
        _cutWidth = localRect.width;
    }
    float widest = 0.0f;
    for (size_t i = 0; i < _lineWidths.size(); ++i) widest = std::max(widest, cutting ? _cuts[i].width : _lineWidths[i]);
    if (widest <= 0.0f) return {};
    const float height = static_cast<float>(glyphs.LineHeight(size)) * static_cast<float>(_lineWidths.size());
    float x = localRect.XMin() + (localRect.width - widest) * 0.5f;
    if (_horizontal == HorizontalAlignment::Left) x = localRect.XMin();
    if (_horizontal == HorizontalAlignment::Right) x = localRect.XMax() - widest;
    float top = localRect.YMax() - (localRect.height - height) * 0.5f;
    if (_vertical == VerticalAlignment::Top) top = localRect.YMax();
    if (_vertical == VerticalAlignment::Bottom) top = localRect.YMin() + height;
    return {x, top - height, widest, height};
}

void Text::CutLines(IGlyphSource& glyphs, int size, float width) const {
    constexpr size_t All = static_cast<size_t>(-1);
    const GlyphBitmap& dot = glyphs.Glyph(U'.', size);
    const float dotAdvance = static_cast<float>(dot.advance);
    const float dotExtent = std::max(dotAdvance, static_cast<float>(dot.bearingX + dot.width));
    // In a rectangle narrower than "..." only the dots that fit are drawn.
    int dots = 3;
    while (dots > 0 && dotAdvance * static_cast<float>(dots - 1) + dotExtent > width) --dots;
    const float dotsWidth = dots > 0 ? dotAdvance * static_cast<float>(dots - 1) + dotExtent : 0.0f;

    _cuts.assign(_lineWidths.size(), Cut{});
    size_t line = 0;
    float pen = 0.0f;
    bool full = false;
    auto finishLine = [&] {
        Cut& cut = _cuts[line];
        if (_lineWidths[line] <= width) {
            cut.kept = All;
            cut.width = _lineWidths[line];
        } else {
            cut.dots = dots;
            cut.width = pen + dotsWidth;
        }
    };
    for (const auto& run : _runs) {
        for (size_t i = 0; i < run.text.size();) {
            char32_t cp = NextCodepoint(run.text, i);
            if (cp == U'\n') {
                finishLine();
                ++line;
                pen = 0.0f;
                full = false;
                continue;
            }
            if (full || _lineWidths[line] <= width) continue;
            const GlyphBitmap& glyph = glyphs.Glyph(cp, size);
            const float advance = static_cast<float>(glyph.advance);
            const float extent = std::max(advance, static_cast<float>(glyph.bearingX + glyph.width));
            // A character stays when it and the dots after it fit; the first that does not ends
            // the line.
            if (pen + extent <= width && pen + advance + dotsWidth <= width) {
                pen += advance;
                ++_cuts[line].kept;
            } else {
                full = true;
            }
        }
    }
    finishLine();
}

void Text::Draw(DrawList& list, const Transform2D& objectToWorld, const Rect& localRect) const {
    if (!_visible || _runs.empty()) return;
    IGlyphSource& glyphs = list.Glyphs();
    MeasureLines(glyphs);
    const int size = static_cast<int>(std::lround(_fontSize));
    const float lineHeight = static_cast<float>(glyphs.LineHeight(size));
    const float ascent = static_cast<float>(glyphs.Ascent(size));
    const float blockHeight = lineHeight * static_cast<float>(_lineWidths.size());
    const bool cutting = _overflow == Overflow::Ellipsis && _widest > localRect.width;
    if (cutting && _cutWidth != localRect.width) {
        CutLines(glyphs, size, localRect.width);
        _cutWidth = localRect.width;
    }
    float top = localRect.YMax();
    if (_vertical == VerticalAlignment::Middle) top = localRect.YMax() - (localRect.height - blockHeight) * 0.5f;
    if (_vertical == VerticalAlignment::Bottom) top = localRect.YMin() + blockHeight;

    size_t line = 0;
    auto lineStart = [&](size_t index) {
        float w = cutting ? _cuts[index].width : _lineWidths[index];
        if (_horizontal == HorizontalAlignment::Left) return localRect.XMin();
        if (_horizontal == HorizontalAlignment::Right) return localRect.XMax() - w;
        return localRect.XMin() + (localRect.width - w) * 0.5f;
    };
    float penX = lineStart(0);
    float baseline = top - ascent;
    auto drawGlyph = [&](char32_t cp, Color color) {
        const GlyphBitmap& glyph = glyphs.Glyph(cp, size);
        if (glyph.width > 0 && glyph.height > 0) {
            Rect box{penX + static_cast<float>(glyph.bearingX),
                     baseline + static_cast<float>(glyph.bearingY) - static_cast<float>(glyph.height),
                     static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
            list.AddGlyph(objectToWorld, box, glyph, color);
        }
        penX += static_cast<float>(glyph.advance);
    };
    size_t drawnInLine = 0;
    bool dotsDrawn = false;
    for (const auto& run : _runs) {
        Color color = run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * _color.a} : _color;
        for (size_t i = 0; i < run.text.size();) {
            char32_t cp = NextCodepoint(run.text, i);
            if (cp == U'\n') {
                ++line;
                if (line >= _lineWidths.size()) return;
                penX = lineStart(line);
                baseline -= lineHeight;
                drawnInLine = 0;
                dotsDrawn = false;
                continue;
            }
            if (cutting && drawnInLine >= _cuts[line].kept) {
                if (!dotsDrawn) {
                    for (int d = 0; d < _cuts[line].dots; ++d) drawGlyph(U'.', color);
                    dotsDrawn = true;
                }
                continue;
            }
            drawGlyph(cp, color);
            ++drawnInLine;
        }
    }
}

}  // namespace Vorn::Platform::Engine
