// The glyph atlas under text too large for it: a title on a tall screen and a working set of glyphs
// bigger than the atlas must settle instead of starting the atlas over in every frame.
#include "engine/render/Font.h"
#include "engine/render/Label.h"
#include "support/EngineFixture.h"
#include <cmath>

using namespace Engine;

namespace {

constexpr float ATLAS_PIXELS = 1024.0f;

class FontAtlas : public Testing::EngineTest {
protected:
    // A fresh face and atlas for each test: the cap a test lowers must not reach the next one.
    void SetUp() override { Font::SetDefaultFile(""); }
    void TearDown() override {
        Testing::EngineTest::TearDown();
        Font::SetDefaultFile("");
    }

    struct Shown {
        Label* label;
        float ppu;
    };
    void Add(const char* text, float ppu) {
        Label* l = GameObject::Create("Label")->AddComponent<Label>();
        l->SetText(text);
        l->m_FontSize = 1.0f;
        mShown.push_back({l, ppu});
    }
    /// One frame of every label laid out, as the renderer does; returns the atlas version after it.
    uint64_t Frame() {
        for (const Shown& s : mShown)
            s.label->Layout(s.ppu);
        Step();
        return Font::Default().atlasVersion();
    }
    /// Frames until the atlas has not started over for `quiet` frames in a row; -1 if never in `limit`.
    int FramesToSettle(int quiet, int limit) {
        uint64_t last = Frame();
        for (int frame = 1, still = 0; frame < limit; ++frame) {
            const uint64_t now = Frame();
            still = now == last ? still + 1 : 0;
            last = now;
            if (still == quiet) return frame - quiet;
        }
        return -1;
    }
    std::vector<Shown> mShown;
};

} // namespace

TEST_F(FontAtlas, TitleTallerThanTheAtlasHoldsItsGlyphsAtTheirSizeAndStops) {
    ASSERT_TRUE(Font::Default().hasFace());
    Add("PLONKETT", 424.0f); // the splash title on a phone held upright, 2532 pixels tall
    Add("Two paddles. One puck.", 150.0f);
    Add("Play", 32.0f);
    EXPECT_EQ(FramesToSettle(10, 30), 0) << "the first frame makes every glyph, later ones none";

    for (const Shown& s : mShown)
        for (const Label::PlacedGlyph& g : s.label->Layout(s.ppu).glyphs) {
            ASSERT_GT(g.glyph.width, 0) << "glyph " << static_cast<int>(g.codepoint) << " at " << s.ppu;
            const float held = std::round((g.glyph.v1 - g.glyph.v0) * ATLAS_PIXELS);
            if (s.ppu > 256.0f) {
                EXPECT_GE(g.glyph.height, 424) << "drawn a line of its own size tall";
                EXPECT_LE(held, g.glyph.height / 2 + 1) << "held smaller in the atlas";
            } else {
                EXPECT_EQ(held, g.glyph.height) << "text below the cap stays pixel for pixel";
            }
        }
}

TEST_F(FontAtlas, WorkingSetLargerThanTheAtlasSettlesWithinAFewFrames) {
    ASSERT_TRUE(Font::Default().hasFace());
    // Four alphabets just under the cap: each alone needs more than the whole atlas.
    for (const char* text : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                             "0123456789!?%&()[]{}<>+-=", "ÄÖÜäöüßéèêàç"})
        Add(text, 220.0f);
    const int settled = FramesToSettle(10, 40);
    EXPECT_GE(settled, 0) << "the atlas started over in every frame";
    EXPECT_LE(settled, 6);
    EXPECT_LT(Font::Default().rasterCap(), 220) << "the big glyphs are now made smaller";
    for (const Shown& s : mShown)
        for (const Label::PlacedGlyph& g : s.label->Layout(s.ppu).glyphs)
            EXPECT_GT(g.glyph.width, 0) << "every glyph still shows";
}

TEST_F(FontAtlas, EverySizeHasItsOwnGlyphAndFitsTheAtlas) {
    ASSERT_TRUE(Font::Default().hasFace());
    Font& font = Font::Default();
    // 2100 and 52 share their low eleven bits; 4000 is taller than the atlas itself.
    const Glyph small = font.GetGlyph(U'3', 52, false);
    for (int size : {2100, 4000}) {
        const Glyph big = font.GetGlyph(U'3', size, false);
        EXPECT_GE(big.height, size) << "a line of " << size << " pixels";
        EXPECT_GT(big.advance, small.advance * 30);
        EXPECT_LE(big.u1, 1.0f);
        EXPECT_LE(big.v1, 1.0f);
        EXPECT_LE((big.v1 - big.v0) * ATLAS_PIXELS, ATLAS_PIXELS / 2) << "held smaller in the atlas";
    }
    EXPECT_EQ(font.GetGlyph(U'3', 52, false).height, small.height);
}
