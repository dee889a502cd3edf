// The text face and its glyph atlas. The face is DejaVu Sans found through fontconfig; when fontconfig
// offers another family that one is used with a warning, and when no font file can be opened an error
// is logged and glyphs come from a small built-in stroke font instead, so text still shows. Characters the
// face lacks (Japanese) come from a second face, a cut-down CJK face built with the game, set on the
// first face's baseline.
// Glyphs are rasterized once per pixel size into one atlas texture (white, coverage in alpha); text too
// tall for the atlas to hold many glyphs is rasterized smaller and drawn scaled up.
#pragma once
#include "engine/render/GlyphTable.h"
#include "engine/render/Texture.h"
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Font {
public:
    /// The shared default face, opened on first use.
    static Font& Default();
    /// Uses this font file from now on; empty goes back to the fontconfig lookup. For tests and for a
    /// game that ships its own face.
    static void SetDefaultFile(std::string path);

    /// The file name of the second face, looked for beside the executable ("fonts/"), in the installed
    /// data folder ("share/plonkett/fonts/") and in the build tree.
    static constexpr const char* FALLBACK_FILE = "NotoSansCJKjp-Regular.subset.otf";
    /// Uses this file as the second face from now on; empty goes back to the search.
    static void SetFallbackFile(std::string path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// False when the built-in fallback draws the glyphs.
    bool hasFace() const { return mRegular != nullptr; }
    const std::string& file() const { return mFile; }
    /// The second face's file; empty when none was found.
    const std::string& fallbackFile() const { return mFallbackFile; }
    /// True when one of the two faces draws the character (false with the built-in fallback).
    bool HasGlyph(char32_t codepoint);
    /// Distance from the line top to the baseline, and from line to line, in pixels.
    int Ascent(int pixelSize, bool bold);
    int LineSkip(int pixelSize, bool bold);
    /// The glyph at this pixel size, rasterized into the atlas on first use. Its width, height and advance
    /// are at this size even where the atlas holds it smaller.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    const std::shared_ptr<Texture>& atlas() const { return mAtlas; }
    /// Changes when the atlas was full and started over; glyphs taken before are stale then.
    uint64_t atlasVersion() const { return mAtlasVersion; }
    /// The tallest line rasterized at its own size (in pixels); it shrinks when the atlas keeps overfilling.
    int rasterCap() const { return mRasterCap; }

private:
    explicit Font(std::string path);
    struct Face;
    Face* FaceFor(int pixelSize, bool bold);
    Face* FallbackFor(int pixelSize, bool bold);
    /// The coverage of the glyph from one face into mCoverage, a line of that face tall.
    void RenderWith(Face* face, char32_t codepoint, int& w, int& h, int& advance);
    void Rasterize(char32_t codepoint, int rasterSize, bool bold, int& w, int& h, int& advance);
    /// A free place of w x h in the atlas; false when the atlas is too full or the glyph too big for it.
    bool Place(int w, int h, int& x, int& y);
    void ResetAtlas();
    /// Clears a full atlas, and lowers the raster cap when the last start was only frames ago.
    void StartOver();

    std::string mFile;
    std::string mBoldFile;
    void* mRegular = nullptr; ///< TTF_Font* at the probe size; null when falling back
    GlyphTable mGlyphs;
    std::array<std::unique_ptr<Face>, 2> mFaces; ///< regular, bold
    std::string mFallbackFile;
    std::array<std::unique_ptr<Face>, 2> mFallbackFaces; ///< regular, synthetic bold
    std::shared_ptr<Texture> mAtlas;
    uint64_t mAtlasVersion = 1;
    int mPenX = 0, mPenY = 0, mShelf = 0;
    int mRasterCap;
    std::optional<int> mStartedOverAt; ///< the frame of the last start over
    /// The coverage of the glyph being rasterized, kept so that a new glyph needs no buffer of its own.
    std::vector<uint8_t> mCoverage;
};

} // namespace Engine
