#include "engine/render/Label.h"
#include "engine/render/LineBreaks.h"
#include "engine/render/RichText.h"
#include <algorithm>
#include <cmath>
#include <span>

namespace Engine {

namespace {
struct Item {
    char32_t cp;
    Color color;
    bool bold;
    int px;
    Glyph glyph;
    float advance; ///< local units
};

struct LineInfo {
    float width, ascent, height;
};

int PixelSize(float size, float ppu) {
    return std::clamp(static_cast<int>(std::lround(size * ppu)), 1, 1024);
}
} // namespace

namespace {
/// Working lists of a build, shared by every label (builds run one at a time, on the main thread), so
/// that a label laid out for the first time or with a longer text reuses storage already there.
struct Scratch {
    /// Parsed runs at the front, spare ones after them.
    std::vector<TextRun> parsed;
    /// The whole text in the label's style, when it has no markup.
    TextRun plain;
    std::u32string codepoints;
    std::vector<Item> items;
    /// The code points of all items, and where a line may start among them (found again only when the
    /// code points change: a label set smaller to fit is built several times over one text).
    std::u32string itemText;
    std::u32string breaksFor;
    std::vector<uint8_t> breakBefore;
    std::vector<std::pair<size_t, size_t>> lines;
    std::vector<LineInfo> info;
};

Scratch& SharedScratch() {
    static Scratch scratch;
    return scratch;
}
} // namespace

Label::Label() {
    RegisterColorProperties(m_Color);
}

Label::~Label() = default;

// Half-octave steps, rounded up so that glyphs are only ever drawn smaller than made: a zoom from twice
// the size to rest makes three sizes of its glyphs, not one per frame, which would fill the atlas and
// start it over (and every other label's glyphs with it) at every count-down.
float Label::RasterPixelsPerUnit(float pixelsPerUnit, float scale) {
    if (std::fabs(scale - 1.0f) < 1e-3f || !(scale > 0.0f)) return pixelsPerUnit * scale;
    return pixelsPerUnit * std::exp2(std::ceil(std::log2(scale) * 2.0f - 1e-3f) / 2.0f);
}

// Without the text: Layout compares that in place, as copying it every frame would allocate.
Label::Key Label::CurrentKey(float ppu) const {
    Font& f = Font::Default();
    return {{},
            m_FontSize,
            m_MinFontSize,
            m_LineSpacing,
            ppu,
            m_Color,
            m_HorizontalAlignment,
            m_VerticalAlignment,
            m_WordWrap,
            m_RichText,
            m_Size,
            m_Pivot,
            &f,
            f.atlasVersion()};
}

const Label::TextLayout& Label::Layout(float ppu) {
    ppu = std::max(ppu, 1e-3f);
    Key key = CurrentKey(ppu);
    if (mHasLayout && mKey.text == mText) {
        std::string text = std::move(mKey.text);
        const bool same = key == mKey;
        mKey.text = std::move(text);
        if (same) return mLayout;
    }
    BuildFitted(ppu);
    // A full atlas started over during the build: the glyphs taken before it are stale.
    if (Font::Default().atlasVersion() != key.atlasVersion) BuildFitted(ppu);
    // The key's text keeps its storage: a label whose text changes every frame lays out without allocating.
    std::string text = std::move(mKey.text);
    mKey = CurrentKey(ppu);
    text.assign(mText);
    mKey.text = std::move(text);
    mHasLayout = true;
    return mLayout;
}

void Label::BuildFitted(float ppu) {
    float size = m_FontSize;
    Build(ppu, size);
    if (m_MinFontSize <= 0.0f || m_MinFontSize >= m_FontSize || m_Size.x <= 0.0f) return;
    // A box about one line high is meant for one line (per line of the text): smaller rather than wrapped.
    const bool lineBox = m_Size.y > 0.0f && m_Size.y < 2.5f * m_FontSize;
    const int lines = 1 + static_cast<int>(std::count(mText.begin(), mText.end(), '\n'));
    auto fits = [&] { return mLayout.Fits() && (!lineBox || mLayout.lineCount <= lines); };
    // Steps of about 6 %: a few builds for a text that is a little too long, at most a dozen.
    while (!fits() && size > m_MinFontSize) {
        size = std::max(m_MinFontSize, size * 0.94f);
        Build(ppu, size);
    }
}

void Label::Build(float ppu, float fontSize) {
    Font& font = Font::Default();
    Scratch& scratch = SharedScratch();
    mLayout.glyphs.clear();
    mLayout.lineCount = 0;
    mLayout.textSize = {};
    mLayout.box = {};
    // Text without a tag is one run in the label's style; only markup is worth parsing.
    const bool markup = m_RichText && mText.find('<') != std::string::npos;
    size_t runCount = 1;
    if (markup)
        runCount = ParseRichText(mText, m_Color, fontSize, scratch.parsed);
    else
        scratch.plain = {{}, m_Color, false, fontSize};
    const std::span<const TextRun> runs = markup ? std::span<const TextRun>(scratch.parsed.data(), runCount)
                                                 : std::span<const TextRun>(&scratch.plain, 1);

    std::vector<Item>& items = scratch.items;
    items.clear();
    for (const TextRun& r : runs) {
        const int px = PixelSize(r.size, ppu);
        DecodeUtf8(markup ? std::string_view(r.text) : std::string_view(mText), scratch.codepoints);
        for (char32_t cp : scratch.codepoints) {
            if (cp == U'\r') continue;
            Item it{cp, r.color, r.bold, px, {}, 0.0f};
            if (cp != U'\n') {
                it.glyph = font.GetGlyph(cp == U'\t' ? U' ' : cp, px, r.bold);
                it.advance = static_cast<float>(it.glyph.advance) / ppu;
            }
            items.push_back(it);
        }
    }

    // Greedy line breaking: at newlines, and at the last break opportunity before the box edge when
    // wrapping (after a space, or between two characters of Japanese, which has no spaces).
    const float wrapWidth = m_WordWrap && m_Size.x > 0.0f ? m_Size.x : 0.0f;
    std::vector<uint8_t>& breakBefore = scratch.breakBefore;
    if (wrapWidth > 0.0f) {
        scratch.itemText.clear();
        for (const Item& it : items)
            scratch.itemText.push_back(it.cp);
        if (scratch.itemText != scratch.breaksFor || breakBefore.size() != items.size()) {
            LineBreaks::Find(scratch.itemText, breakBefore);
            scratch.breaksFor = scratch.itemText;
        }
    }
    std::vector<std::pair<size_t, size_t>>& lines = scratch.lines;
    lines.clear();
    size_t start = 0;
    float width = 0.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].cp == U'\n') {
            lines.emplace_back(start, i);
            start = i + 1;
            width = 0.0f;
            continue;
        }
        if (wrapWidth > 0.0f && i > start && width + items[i].advance > wrapWidth + 1e-5f &&
            items[i].cp != U' ') {
            size_t at = i;
            while (at > start && !breakBefore[at])
                --at;
            // A word longer than the line breaks where it reaches the edge.
            if (at == start) at = i;
            lines.emplace_back(start, at);
            start = at;
            width = 0.0f;
            for (size_t k = start; k < i; ++k)
                width += items[k].advance;
        }
        width += items[i].advance;
    }
    lines.emplace_back(start, items.size());

    std::vector<LineInfo>& info = scratch.info;
    info.clear();
    float textW = 0.0f, textH = 0.0f;
    const int basePx = PixelSize(fontSize, ppu);
    for (auto [b, e] : lines) {
        size_t end = e;
        while (end > b && items[end - 1].cp == U' ')
            --end; // trailing spaces do not count for alignment
        LineInfo li{0.0f, 0.0f, 0.0f};
        for (size_t k = b; k < end; ++k)
            li.width += items[k].advance;
        int asc = 0, skip = 0;
        for (size_t k = b; k < e; ++k) {
            asc = std::max(asc, font.Ascent(items[k].px, items[k].bold));
            skip = std::max(skip, font.LineSkip(items[k].px, items[k].bold));
        }
        if (skip == 0) {
            asc = font.Ascent(basePx, false);
            skip = font.LineSkip(basePx, false);
        }
        li.ascent = static_cast<float>(asc) / ppu;
        li.height = static_cast<float>(skip) / ppu * m_LineSpacing;
        textW = std::max(textW, li.width);
        textH += li.height;
        info.push_back(li);
    }

    const float boxW = m_Size.x > 0.0f ? m_Size.x : textW;
    const float boxH = m_Size.y > 0.0f ? m_Size.y : textH;
    const Rect box{-m_Pivot.x * boxW, -m_Pivot.y * boxH, boxW, boxH};
    float top = box.yMax();
    if (m_VerticalAlignment == VerticalAlignment::Middle) top -= (boxH - textH) * 0.5f;
    if (m_VerticalAlignment == VerticalAlignment::Bottom) top = box.y + textH;

    for (size_t l = 0; l < lines.size(); ++l) {
        const LineInfo& li = info[l];
        float x = box.x;
        if (m_HorizontalAlignment == HorizontalAlignment::Center) x += (boxW - li.width) * 0.5f;
        if (m_HorizontalAlignment == HorizontalAlignment::Right) x += boxW - li.width;
        const float baseline = top - li.ascent;
        for (size_t k = lines[l].first; k < lines[l].second; ++k) {
            const Item& it = items[k];
            if (it.glyph.width > 0 && it.cp != U' ' && it.cp != U'\t') {
                const float glyphTop = baseline + static_cast<float>(font.Ascent(it.px, it.bold)) / ppu;
                const float w = static_cast<float>(it.glyph.width) / ppu;
                const float h = static_cast<float>(it.glyph.height) / ppu;
                mLayout.glyphs.push_back({it.cp, {x, glyphTop - h, w, h}, it.glyph, it.color});
            }
            x += it.advance;
        }
        top -= li.height;
    }
    mLayout.lineCount = static_cast<int>(lines.size());
    mLayout.textSize = {textW, textH};
    mLayout.box = box;
    mLayout.fontSize = fontSize;
}

void Label::Draw(DrawList& list) {
    if (!list.rasterizes() || mText.empty()) return;
    const Affine2 model = Affine2::FromTransform(transform());
    const float scale = std::sqrt(std::fabs(model.a * model.d - model.b * model.c));
    const TextLayout& layout = Layout(RasterPixelsPerUnit(list.pixelsPerUnit(), scale));
    list.Begin(Font::Default().atlas().get(), BlendMode::Alpha);
    list.SetLocalToWorld(model);
    for (const PlacedGlyph& g : layout.glyphs) {
        const Rect& r = g.rect;
        const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        const Vector2 uvs[4] = {{g.glyph.u0, g.glyph.v1},
                                {g.glyph.u1, g.glyph.v1},
                                {g.glyph.u1, g.glyph.v0},
                                {g.glyph.u0, g.glyph.v0}};
        list.Quad(corners, g.color, uvs);
    }
}

bool Label::GetWorldBounds(Rect& bounds) const {
    // Bounds of an older text would be stale: draw, which lays it out again.
    if (!mHasLayout || mKey.text != mText) return false;
    const Rect& b = mLayout.box;
    // The text may overflow its box; take the larger of the two.
    const Vector2 half{std::max(b.width, mLayout.textSize.x) * 0.5f + m_FontSize,
                       std::max(b.height, mLayout.textSize.y) * 0.5f + m_FontSize};
    bounds = BoundsOf(Affine2::FromTransform(transform()), half, b.center());
    return true;
}

} // namespace Engine
