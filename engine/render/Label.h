// A rich-text label (see RichText.h for the markup): UTF-8 text in a layout box with a pivot, a font
// size in the same local units (world units, or canvas units inside a canvas), horizontal and vertical
// alignment and word wrapping. Glyphs come from the shared font atlas (Font.h).
#pragma once
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include <string>
#include <vector>

namespace Engine {

class Label : public Renderer {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    Label* AsLabel() override { return this; }

    /// Registers the animatable "color.r", "color.g", "color.b", "color.a".
    Label();
    ~Label() override;

    const std::string& text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }

    /// Line height of the base size, in local units; <size=N> sets N in the same units.
    float m_FontSize = 0.5f;
    Color m_Color = Color::white();
    HorizontalAlignment m_HorizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment m_VerticalAlignment = VerticalAlignment::Middle;
    /// Wraps at spaces (or inside a word longer than a line) to the box width.
    bool m_WordWrap = true;
    /// Off shows the markup as plain text.
    bool m_RichText = true;
    /// Layout box in local units; a zero width (height) fits the box to the text.
    Vector2 m_Size{0.0f, 0.0f};
    /// Where the node's origin sits in the box: (0, 0) bottom-left, (0.5, 0.5) centre.
    Vector2 m_Pivot{0.5f, 0.5f};
    /// Factor on the distance between lines.
    float m_LineSpacing = 1.0f;
    /// Above 0: a text that would leave its box (with a size set), or wrap in a box about one line high,
    /// is set smaller, step by step down to this size, wrapping at spaces as it goes. 0 keeps m_FontSize
    /// whatever the text.
    float m_MinFontSize = 0.0f;

    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    void SetSize(Vector2 size) { m_Size = size; }
    void SetPivot(Vector2 pivot) { m_Pivot = pivot; }

    struct PlacedGlyph {
        char32_t codepoint;
        Rect rect; ///< local units, y up
        Glyph glyph;
        Color color;
    };
    struct TextLayout {
        std::vector<PlacedGlyph> glyphs;
        int lineCount = 0;
        /// Size of the text itself and of the box it was placed in, local units.
        Vector2 textSize;
        Rect box;
        /// The size the text was set in: m_FontSize, or smaller to fit (m_MinFontSize).
        float fontSize = 0.0f;
        /// The text lies within its box (always, for a box that fits the text).
        bool Fits() const { return textSize.x <= box.width + 0.01f && textSize.y <= box.height + 0.01f; }
    };
    /// Lays the text out for glyphs of this many pixels per local unit (cached until something changes).
    const TextLayout& Layout(float pixelsPerUnit);
    /// The pixels per unit to lay out at, for a camera's `pixelsPerUnit` and the label's own `scale`: an
    /// unscaled label gets them exactly, a scaled one the next half-octave step up from its scale.
    static float RasterPixelsPerUnit(float pixelsPerUnit, float scale);

    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    struct Key {
        std::string text;
        float fontSize, minFontSize, lineSpacing, ppu;
        Color color;
        HorizontalAlignment h;
        VerticalAlignment v;
        bool wrap, rich;
        Vector2 size, pivot;
        const Font* font;
        uint64_t atlasVersion;
        bool operator==(const Key& o) const = default;
    };
    Key CurrentKey(float ppu) const;
    void Build(float ppu, float fontSize);
    /// Builds at m_FontSize, then smaller while the text leaves its box, down to m_MinFontSize.
    void BuildFitted(float ppu);

    std::string mText;
    TextLayout mLayout;
    Key mKey{};
    bool mHasLayout = false;
};

} // namespace Engine
