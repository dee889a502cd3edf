// The glyph table: keys found again after growth, and storage kept when it is emptied.
#include "engine/render/GlyphTable.h"
#include <gtest/gtest.h>

using Engine::Glyph;
using Engine::GlyphTable;

namespace {

/// Keys as the font makes them: code point high, pixel size and boldness low.
uint64_t Key(char32_t cp, int px, bool bold) {
    // The size has the 11 bits between boldness and code point, so it must stay below 2048 or
    // different glyphs could share a key. 'A' (65) at 3 px regular gives 266240 + 6 = 266246.
    return (static_cast<uint64_t>(cp) << 12) | (static_cast<uint64_t>(px) << 1) | (bold ? 1u : 0u);
}

// Adds the 95 printable ASCII characters for each size, bold at even sizes. Storing px and cp as
// width and height lets a lookup prove which glyph it found.
void Fill(GlyphTable& table, int sizes) {
    for (int px = 1; px <= sizes; ++px)
        for (char32_t cp = U' '; cp < U'\x7F'; ++cp)
            table.Insert(Key(cp, px, px % 2 == 0), Glyph{0, 0, 0, 0, px, static_cast<int>(cp), 0});
}

} // namespace

TEST(GlyphTable, FindsEveryGlyphAgainAfterGrowingAndNoneItWasNotGiven) {
    GlyphTable table(4);
    Fill(table, 20);
    EXPECT_EQ(table.size(), 20u * 95u);
    for (int px = 1; px <= 20; ++px)
        for (char32_t cp = U' '; cp < U'\x7F'; ++cp) {
            const Glyph* g = table.Find(Key(cp, px, px % 2 == 0));
            ASSERT_NE(g, nullptr) << "code point " << static_cast<int>(cp) << " at " << px;
            EXPECT_EQ(g->width, px);
            EXPECT_EQ(g->height, static_cast<int>(cp));
        }
    EXPECT_EQ(table.Find(Key(U'A', 3, true)), nullptr) << "3 px was only asked for in regular";
    EXPECT_EQ(table.Find(Key(U'A', 21, false)), nullptr);
}

TEST(GlyphTable, EmptyingKeepsTheStorageForTheNextFill) {
    GlyphTable table(16);
    Fill(table, 10);
    // Read after the first fill, so it includes any growth; both later comparisons rest on it.
    const size_t grown = table.capacity();
    table.Clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.Find(Key(U'A', 1, false)), nullptr);
    EXPECT_EQ(table.capacity(), grown);
    Fill(table, 10);
    EXPECT_EQ(table.capacity(), grown) << "the same glyphs again fit in the same slots";
    // Even sizes were filled as bold, hence true for 10 px.
    EXPECT_NE(table.Find(Key(U'z', 10, true)), nullptr);
}
