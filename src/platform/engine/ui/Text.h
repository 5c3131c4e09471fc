#pragma once

#include "platform/engine/input/IRaycastTarget.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/render/IDrawable.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

class IGlyphSource;

// A text in its object's rectangle, with rich-text colour tags (see RichText) parsed into runs
// when the text is set. Lines break at '\n' only. Text outside colour tags has the component's
// colour. Texts do not catch the pointer unless RaycastTarget is set.
//
// Texts that come from other people (names of players) are set with SetRichText(false), so their
// tags show as typed, and Overflow::Ellipsis, so a long one stays inside its rectangle.
class Text : public Component, public IDrawable, public IRaycastTarget {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };
    // What a line wider than the rectangle does: run past its sides (Overflow), or end at a glyph
    // boundary in "..." inside the rectangle (Ellipsis).
    enum class Overflow { Overflow, Ellipsis };

    explicit Text(std::string_view text = {}, float fontSize = 24.0f);

    // The text as set, tags included.
    const std::string& GetText() const { return _text; }
    // Setting the same text again costs nothing.
    void SetText(std::string_view text);
    // The text without its tags (as set when rich text is off).
    std::string PlainText() const;
    // With false the text is shown literally, tags included. Default true.
    bool RichTextEnabled() const { return _richText; }
    void SetRichText(bool enabled);
    Overflow GetOverflow() const { return _overflow; }
    void SetOverflow(Overflow overflow) { _overflow = overflow; }
    const std::vector<TextRun>& Runs() const { return _runs; }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    HorizontalAlignment Horizontal() const { return _horizontal; }
    VerticalAlignment Vertical() const { return _vertical; }
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The width of the widest line with a glyph source (the one the renderer uses), before any
    // line is cut.
    float MeasureWidth(IGlyphSource& glyphs) const;
    // Where Draw puts the lines inside `localRect` with that glyph source: the box of their
    // widths (as cut) and line heights, aligned as drawn; empty for no text. For layout checks.
    Rect DrawnRect(IGlyphSource& glyphs, const Rect& localRect) const;

    void Draw(DrawList& list, const Transform2D& objectToWorld, const Rect& localRect) const override;
    bool IsRaycastTarget(Vector2) const override { return _visible && _raycastTarget; }

private:
    // How much of a line is drawn: its first `kept` characters (all of a line that fits), then
    // `dots` full stops; `width` is what that takes.
    struct Cut {
        size_t kept = 0;
        int dots = 0;
        float width = 0.0f;
    };

    void Parse();
    void MeasureLines(IGlyphSource& glyphs) const;
    // The cut of every line for a rectangle `width` wide (a line that fits keeps all it has).
    void CutLines(IGlyphSource& glyphs, int size, float width) const;

    std::string _text;
    std::vector<TextRun> _runs;
    Color _color = Color::Black();
    float _fontSize;
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Middle;
    bool _visible = true;
    bool _raycastTarget = false;
    bool _richText = true;
    Overflow _overflow = Overflow::Overflow;
    // Line widths for the last glyph source and size; remade only when those or the text change.
    mutable std::vector<float> _lineWidths;
    mutable const IGlyphSource* _measuredWith = nullptr;
    mutable int _measuredSize = -1;
    mutable float _widest = 0.0f;
    // The lines as cut for a rectangle this wide; remade when the width or the measure changes.
    mutable std::vector<Cut> _cuts;
    mutable float _cutWidth = -1.0f;
};

}  // namespace Vorn::Platform::Engine
