/*
 * Follows text from markup to placed glyphs. ParseRichText splits markup into runs of one style,
 * DecodeUtf8 turns bytes into code points, LineBreaks::Find marks where a line may begin, and a
 * Label's Layout gives positioned glyphs, a line count and the font size used. The parse cases go
 * through both forms of the parser, and the label tests build their labels with Make. The default
 * font and its fallback are set through static calls, so a test that points them at a missing file
 * sets them again before it ends.
 */
#include "engine/render/RichText.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Label.h"
#include "engine/render/LineBreaks.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace Engine {
// Sits in Engine beside TextRun because GoogleTest finds a type's PrintTo through its namespace;
// elsewhere a failed comparison could show raw bytes instead of the run.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << '"' << r.text << "\" rgba(" << r.color.r << ',' << r.color.g << ',' << r.color.b << ','
        << r.color.a << ')' << (r.bold ? " bold" : "") << " size " << r.size;
}
} // namespace Engine

namespace {

// Differs from the colours in the tags, so a run that wrongly takes or misses the base colour
// shows.
const Color BASE{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float SIZE = 1.0f;

struct ParseCase {
    const char* input;
    std::vector<TextRun> runs;
};

TextRun Run(const char* text, Color c = BASE, bool bold = false, float size = SIZE) {
    return {text, c, bold, size};
}

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class RichTextParsing : public ::testing::TestWithParam<ParseCase> {};

} // namespace

TEST_P(RichTextParsing, SplitsIntoStyledRuns) {
    EXPECT_EQ(ParseRichText(GetParam().input, BASE, SIZE), GetParam().runs) << GetParam().input;
}

TEST_P(RichTextParsing, ParsingIntoKeptRunsGivesTheSameRuns) {
    // Kept runs from an earlier, longer parse: their number and texts must not leak into this one.
    std::vector<TextRun> kept =
        ParseRichText("<b>one</b> two <size=2>three</size> four <color=#FF0000>five</color>", BASE, SIZE);
    // This form returns how many runs are valid and may leave the vector longer. The text above
    // fills five runs; for "plain" n is 1, and entries from index 1 on are to be ignored.
    const size_t n = ParseRichText(GetParam().input, BASE, SIZE, kept);
    ASSERT_LE(n, kept.size());
    EXPECT_EQ(std::vector<TextRun>(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(n)),
              GetParam().runs);
}

// Text that is not a tag joins the run around it, so a stray "<" right before a bold tag ends up
// in "1 <". Closing a tag returns to the style outside it: y has size 3, and z is back at the base
// size but still blue. Eight hex digits carry alpha, 80 being 128/255.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParsing,
    ::testing::Values(
        ParseCase{"plain", {Run("plain")}}, ParseCase{"", {}},
        ParseCase{"<color=#FF0000>red</color> rest", {Run("red", {1, 0, 0, 1}), Run(" rest")}},
        ParseCase{"<color=#00ff0080>half</color>", {Run("half", {0, 1, 0, 128.0f / 255.0f})}},
        ParseCase{"a<b>b</b>c", {Run("a"), Run("b", BASE, true), Run("c")}},
        ParseCase{"<size=2.5>big</size>", {Run("big", BASE, false, 2.5f)}},
        ParseCase{"<color=#0000FF><b>x<size=3>y</size></b>z</color>",
                  {Run("x", {0, 0, 1, 1}, true), Run("y", {0, 0, 1, 1}, true, 3.0f), Run("z", {0, 0, 1, 1})}},
        // An unclosed tag lasts to the end; a closing tag with nothing open is text.
        ParseCase{"<b>open", {Run("open", BASE, true)}}, ParseCase{"x</b>", {Run("x</b>")}},
        // Malformed or unknown tags and a stray "<" are shown as written.
        ParseCase{"<color=#12345>no</color>", {Run("<color=#12345>no</color>")}},
        ParseCase{"<color=#GGGGGG>x", {Run("<color=#GGGGGG>x")}}, ParseCase{"<i>x</i>", {Run("<i>x</i>")}},
        ParseCase{"<size=0>x", {Run("<size=0>x")}}, ParseCase{"a < b > c", {Run("a < b > c")}},
        ParseCase{"1 <<b>2</b>", {Run("1 <"), Run("2", BASE, true)}},
        ParseCase{"h\xC3\xA9 <b>\xE2\x82\xAC</b>", {Run("h\xC3\xA9 "), Run("\xE2\x82\xAC", BASE, true)}}));

TEST(RichText, DecodesUtf8AndReplacesBadBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    // One bad byte gives one U+FFFD and decoding goes on at the next byte, so x survives. The
    // overlong pair below therefore gives two.
    EXPECT_EQ(DecodeUtf8("\xFFx"), (std::u32string{0xFFFD, U'x'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::u32string{0xFFFD})) << "cut-off sequence";
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong form";
    EXPECT_EQ(StripRichText("<color=#FF0000>1</color> | <b>2</b>"), "1 | 2");
}

namespace {
class LabelLayout : public Testing::EngineTest {
protected:
    Label* Make(const char* text, Vector2 size) {
        Label* l = GameObject::Create("Label")->AddComponent<Label>();
        l->SetText(text);
        l->m_FontSize = 1.0f;
        l->SetSize(size);
        return l;
    }
    static constexpr float PPU = 32.0f;
};
} // namespace

TEST_F(LabelLayout, WrapsAtSpacesToTheBoxWidthAndBreaksAtNewlines) {
    Label* l = Make("alpha beta gamma", {4.0f, 0.0f});
    EXPECT_EQ(l->Layout(PPU).lineCount, 3);
    for (const Label::PlacedGlyph& g : l->Layout(PPU).glyphs)
        EXPECT_LE(g.rect.xMax(), l->Layout(PPU).box.xMax() + 1e-3f);
    l->m_WordWrap = false;
    EXPECT_EQ(l->Layout(PPU).lineCount, 1);
    l->SetText("one\ntwo\n\nfour");
    EXPECT_EQ(l->Layout(PPU).lineCount, 4);
    l->SetText("averyveryverylongword");
    l->m_WordWrap = true;
    EXPECT_GT(l->Layout(PPU).lineCount, 1) << "a word longer than the line breaks inside";
}

// A text too long for its box is set smaller before it wraps, never below the minimum; past the
// minimum it wraps at spaces, and a text that fits keeps its size.
TEST_F(LabelLayout, ShrinksToFitItsBoxDownToTheMinimumThenWraps) {
    // The box is high enough for one line at size 1 but not for two, and narrower than the text.
    // Once a minimum is set, the layout picks a size between 0.5 and 1 and stays on one line.
    Label* l = Make("alpha beta gamma", {6.0f, 1.3f});
    EXPECT_FALSE(l->Layout(PPU).Fits()) << "without a minimum the text wraps out of the box";
    l->m_MinFontSize = 0.5f;
    const Label::TextLayout& fitted = l->Layout(PPU);
    EXPECT_TRUE(fitted.Fits());
    EXPECT_EQ(fitted.lineCount, 1) << "smaller on one line rather than wrapped";
    EXPECT_LT(fitted.fontSize, 1.0f);
    EXPECT_GE(fitted.fontSize, 0.5f);

    l->SetText("alpha beta gamma delta epsilon zeta eta theta");
    const Label::TextLayout& floor = l->Layout(PPU);
    EXPECT_FLOAT_EQ(floor.fontSize, 0.5f) << "never below the readable minimum";
    EXPECT_GT(floor.lineCount, 1) << "then it wraps";
    for (const Label::PlacedGlyph& g : floor.glyphs)
        EXPECT_LE(g.rect.xMax(), floor.box.xMax() + 1e-3f);

    l->SetText("ok");
    // The size is worked out afresh from m_FontSize, so earlier shrinking does not stick.
    EXPECT_FLOAT_EQ(l->Layout(PPU).fontSize, 1.0f) << "a text that fits keeps its size";

    // Same text and width as the first label, but a height of 4 holds several lines at full size,
    // so wrapping is enough and nothing shrinks.
    Label* paragraph = Make("alpha beta gamma", {6.0f, 4.0f});
    paragraph->m_MinFontSize = 0.5f;
    EXPECT_FLOAT_EQ(paragraph->Layout(PPU).fontSize, 1.0f) << "a box of several lines wraps first";
    EXPECT_GT(paragraph->Layout(PPU).lineCount, 1);
}

TEST_F(LabelLayout, AlignsWithinTheBoxAroundThePivot) {
    Label* l = Make("Hi", {10.0f, 4.0f});
    l->SetPivot({0.0f, 0.0f});
    l->m_HorizontalAlignment = Label::HorizontalAlignment::Left;
    l->m_VerticalAlignment = Label::VerticalAlignment::Top;
    const auto& left = l->Layout(PPU);
    EXPECT_EQ(left.box, (Rect{0, 0, 10, 4}));
    EXPECT_LT(left.glyphs.front().rect.x, 0.5f);
    EXPECT_NEAR(left.glyphs.front().rect.yMax(), 4.0f, 0.01f);
    l->m_HorizontalAlignment = Label::HorizontalAlignment::Right;
    l->m_VerticalAlignment = Label::VerticalAlignment::Bottom;
    const auto& right = l->Layout(PPU);
    EXPECT_GT(right.glyphs.back().rect.xMax(), 9.0f);
    EXPECT_LT(right.glyphs.back().rect.y, 1.0f);
    l->SetPivot({0.5f, 0.5f});
    // The box starts at minus pivot times size: -0.5 x 10 = -5 and -0.5 x 4 = -2. With pivot 0 it
    // started at the origin.
    EXPECT_EQ(l->Layout(PPU).box, (Rect{-5, -2, 10, 4}));
}

TEST_F(LabelLayout, RichSizesScaleGlyphsAndColoursReachThem) {
    Label* l = Make("a<size=2><color=#FF0000>a</color></size>", {0.0f, 0.0f});
    const auto& layout = l->Layout(PPU);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_NEAR(layout.glyphs[1].rect.height / layout.glyphs[0].rect.height, 2.0f, 0.15f);
    EXPECT_EQ(layout.glyphs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(layout.glyphs[0].color, l->m_Color);
}

TEST_F(LabelLayout, MissingFontLogsAnErrorAndFallsBackToTheStrokeFont) {
    EXPECT_TRUE(Font::Default().hasFace()) << "DejaVu Sans comes through fontconfig";
    // Capturing starts before the file is set, so the error is caught whether it is logged there
    // or at the first Layout.
    LogCapture capture;
    Font::SetDefaultFile("/nonexistent/NoSuchFont.ttf");
    Label* l = Make("Text 12", {0.0f, 0.0f});
    const auto& layout = l->Layout(PPU);
    EXPECT_EQ(capture.Count(LogLevel::Error, "No font could be opened (/nonexistent/NoSuchFont.ttf)"), 1);
    EXPECT_FALSE(Font::Default().hasFace());
    // Seven characters give six glyphs, since the space gets none.
    EXPECT_EQ(layout.glyphs.size(), 6u) << "text is still laid out and drawn";
    EXPECT_GT(layout.textSize.x, 1.0f);
    Font::SetDefaultFile("");
    EXPECT_TRUE(Font::Default().hasFace());
}

TEST(LineBreaks, FollowTheUnicodeRulesForSpacesJapaneseAndNoBreakSpaces) {
    struct Case {
        std::u32string text;
        std::vector<uint8_t> breakBefore;
    };
    // An entry of 1 means a line may start at that character: in "ab cd" only index 3, the c.
    const Case cases[] = {
        {U"ab cd", {0, 0, 0, 1, 0}},
        {U"ab  cd", {0, 0, 0, 0, 1, 0}}, // after the last of the spaces
        {U"日本語", {0, 1, 1}},          // between ideographs
        {U"終了？", {0, 1, 0}},          // never before closing punctuation
        {U"「開始」", {0, 0, 1, 0}},     // nor after an opening bracket
        {U"a\u00A0b", {0, 0, 0}},        // a no-break space holds
        {U"", {}},
    };
    // Shared by the cases, so Find must drop the old result: the six entries of the second case
    // are followed by three.
    std::vector<uint8_t> found;
    for (const Case& c : cases) {
        LineBreaks::Find(c.text, found);
        EXPECT_EQ(found, c.breakBefore) << c.text.size();
    }
}

TEST_F(LabelLayout, JapaneseWrapsBetweenCharactersAndComesFromTheSecondFace) {
    ASSERT_FALSE(Font::Default().fallbackFile().empty()) << "the build cuts the CJK face";
    EXPECT_TRUE(Font::Default().HasGlyph(U'終'));
    EXPECT_TRUE(Font::Default().HasGlyph(U'A'));
    // Twelve characters in a box some five wide: several lines, all inside, none starting with "？".
    Label* l = Make("ゲームを終了しますか？", {5.2f, 0.0f});
    const Label::TextLayout& layout = l->Layout(PPU);
    EXPECT_GE(layout.lineCount, 2);
    ASSERT_EQ(layout.glyphs.size(), 11u) << "every character has a glyph";
    float lineTop = layout.glyphs[0].rect.yMax();
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const Label::PlacedGlyph& g = layout.glyphs[i];
        EXPECT_GT(g.glyph.width, 0) << i;
        EXPECT_LE(g.rect.xMax(), layout.box.xMax() + 1e-3f) << i;
        // y grows upwards, so a top more than half a unit lower marks a new line. lineTop moves
        // only then, which keeps smaller height differences between glyphs of one line from
        // counting as a break.
        if (g.rect.yMax() < lineTop - 0.5f) {
            lineTop = g.rect.yMax();
            EXPECT_NE(g.codepoint, U'？') << "a line starts with closing punctuation";
        }
    }
    // Kana and the Latin text beside them share one baseline: their ink ends at about the same height.
    Label* mixed = Make("Aア", {0.0f, 0.0f});
    const auto& glyphs = mixed->Layout(PPU).glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_NEAR(glyphs[0].rect.yMax(), glyphs[1].rect.yMax(), 0.35f);
}

TEST_F(LabelLayout, AMissingSecondFaceWarnsAndLeavesJapaneseWithoutGlyphs) {
    LogCapture capture;
    Font::SetFallbackFile("/nonexistent/NoSuchCjk.otf");
    EXPECT_FALSE(Font::Default().HasGlyph(U'終'));
    EXPECT_TRUE(Font::Default().HasGlyph(U'A'));
    // Two lookups, one warning: the failed open is not reported again for each lookup. The level
    // is Warning here but Error for the default font; the first face still serves Latin text.
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "The second font face could not be opened (/nonexistent/NoSuchCjk.otf)"),
              1);
    Font::SetFallbackFile("");
    // Setting the file again makes the font try anew, so the earlier failure is not remembered.
    EXPECT_TRUE(Font::Default().HasGlyph(U'終'));
}
