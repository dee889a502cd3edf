#include "engine/render/Font.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace Engine {

namespace {

constexpr int ATLAS_SIZE = 1024;
// The tallest line rasterized at its own size. Larger text is rasterized at a whole fraction of its size
// and drawn scaled up, so that a title on a tall screen cannot fill the atlas on its own.
constexpr int RASTER_CAP = ATLAS_SIZE / 4;
// The lowest the cap goes when the glyphs in use still overfill the atlas.
constexpr int RASTER_FLOOR = 24;
// An atlas full again this few frames after it started over holds more glyphs than fit at once.
constexpr int THRASH_FRAMES = 2;
constexpr const char* FAMILY = "DejaVu Sans";
// The stroke font's cell: 12 units per line, caps about 7 high.
constexpr float STROKE_LINE = 12.0f;

std::unique_ptr<Font> sDefault;
std::string sOverrideFile;
std::string sFallbackOverride;

bool IsFile(const std::string& path) {
    SDL_RWops* f = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
    if (f) SDL_RWclose(f);
    return f != nullptr;
}

// The second face: beside the executable, in the installed data folder, or where the build made it.
std::string FindFallback() {
    if (!sFallbackOverride.empty()) return sFallbackOverride;
    std::vector<std::string> candidates;
#ifdef __EMSCRIPTEN__
    candidates.push_back(std::string("/fonts/") + Font::FALLBACK_FILE);
#else
    if (char* base = SDL_GetBasePath()) {
        const std::string exe = base;
        SDL_free(base);
        candidates.push_back(exe + "fonts/" + Font::FALLBACK_FILE);
        candidates.push_back(exe + "../share/plonkett/fonts/" + Font::FALLBACK_FILE);
    }
#ifdef PLONKETT_BUILD_FONTS
    candidates.push_back(std::string(PLONKETT_BUILD_FONTS) + "/" + Font::FALLBACK_FILE);
#endif
#endif
    for (const std::string& c : candidates)
        if (IsFile(c)) return c;
    return {};
}

#ifdef __EMSCRIPTEN__
// The browser build packs the faces into its data at a fixed place and has no fontconfig.
constexpr const char* WEB_FONT_FOLDER = "/fonts/";

std::string Match(const std::string& query, std::string& family) {
    family = FAMILY;
    const bool bold = query.find(":bold") != std::string::npos;
    return std::string(WEB_FONT_FOLDER) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}
#else
// Releases fontconfig's configuration at exit, once we have started it.
struct FontconfigSession {
    bool started = false;
    ~FontconfigSession() {
        if (started) FcFini();
    }
} sFontconfig;

// Asks fontconfig for the family; returns the file and the family it actually matched.
std::string Match(const std::string& query, std::string& family) {
    if (!FcInit()) return {};
    sFontconfig.started = true;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
    if (!pat) return {};
    // FcFontMatch expects both substitutions to have been applied to the pattern. It returns the
    // nearest font it has, not just an exact one, which is why the family is read back for Default
    // to compare.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* f = nullptr;
        FcChar8* fam = nullptr;
        // These strings belong to the matched pattern, so they are copied before FcPatternDestroy
        // frees them.
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch)
            file = reinterpret_cast<const char*>(f);
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch)
            family = reinterpret_cast<const char*>(fam);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

#endif

} // namespace

struct Font::Face {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

Font& Font::Default() {
    if (!sDefault) {
        std::string path = sOverrideFile;
        if (path.empty()) {
            std::string family;
            path = Match(FAMILY, family);
            if (!path.empty() && family != FAMILY)
                Log::Warning(std::string("Font ") + FAMILY + " was not found; using " + family + " (" + path +
                             ")");
        }
        sDefault.reset(new Font(path));
    }
    return *sDefault;
}

// Destroys the current font at once and leaves opening the new file to the next Default call. A
// Font reference kept from before dangles afterwards.
void Font::SetDefaultFile(std::string path) {
    sOverrideFile = std::move(path);
    sDefault.reset();
}

void Font::SetFallbackFile(std::string path) {
    sFallbackOverride = std::move(path);
    sDefault.reset();
}

Font::Font(std::string path) : mFile(std::move(path)), mRasterCap(RASTER_CAP) {
    ResetAtlas();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Text could not start: ") + TTF_GetError() +
                   "; using the built-in fallback font");
        return;
    }
    if (!mFile.empty()) mRegular = TTF_OpenFont(mFile.c_str(), 16);
    if (!mRegular) {
        Log::Error("No font could be opened (" +
                   (mFile.empty() ? std::string("fontconfig found none for ") + FAMILY : mFile) +
                   "); text is drawn with the built-in fallback font");
        return;
    }
    mFallbackFile = FindFallback();
    if (sOverrideFile.empty()) {
        std::string family;
        std::string bold = Match(std::string(FAMILY) + ":bold", family);
        if (bold != mFile) mBoldFile = bold;
    }
}

Font::~Font() {
    for (auto& face : mFaces)
        face.reset();
    for (auto& face : mFallbackFaces)
        face.reset();
    if (mRegular) TTF_CloseFont(static_cast<TTF_Font*>(mRegular));
}

void Font::ResetAtlas() {
    // Cleared in place: a batch in flight may still point at this texture.
    if (!mAtlas) {
        mAtlas = std::make_shared<Texture>(
            ATLAS_SIZE, ATLAS_SIZE,
            std::vector<uint8_t>(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE * 4u, 0));
        // Glyphs are drawn pixel for pixel; filtering would only blur them.
        mAtlas->SetSmooth(false);
    } else
        std::fill(mAtlas->EditPixels().begin(), mAtlas->EditPixels().end(), uint8_t{0});
    mGlyphs.Clear();
    mPenX = 0;
    mPenY = 0;
    mShelf = 0;
    ++mAtlasVersion;
}

void Font::StartOver() {
    // Starting over again and again would rasterize every glyph in every frame: the working set is too
    // big, so the large glyphs made from now on are made smaller until it fits.
    const int frame = Time::frameCount();
    if (mStartedOverAt && frame - *mStartedOverAt <= THRASH_FRAMES)
        mRasterCap = std::max(RASTER_FLOOR, mRasterCap / 2);
    mStartedOverAt = frame;
    ResetAtlas();
}

namespace {
// The face in a slot at this size: opened by `open` on first use, then set to each size as it is asked
// for (a face opened per size would stay for the whole run, and labels that grow and shrink ask for many
// sizes). Null when it could not be opened or sized.
template <typename Face, typename Open> Face* Sized(std::unique_ptr<Face>& slot, int pixelSize, Open&& open) {
    if (!slot) {
        slot = std::make_unique<Face>();
        slot->font = open(pixelSize);
        slot->pixelSize = pixelSize;
    }
    Face* face = slot.get();
    if (!face->font) return nullptr;
    if (face->pixelSize != pixelSize) {
        if (TTF_SetFontSize(face->font, pixelSize) != 0) return nullptr;
        face->pixelSize = pixelSize;
    }
    return face;
}
} // namespace

Font::Face* Font::FaceFor(int pixelSize, bool bold) {
    if (!mRegular) return nullptr;
    return Sized(mFaces[bold ? 1 : 0], pixelSize, [&](int size) {
        TTF_Font* font = bold && !mBoldFile.empty() ? TTF_OpenFont(mBoldFile.c_str(), size) : nullptr;
        if (!font) {
            font = TTF_OpenFont(mFile.c_str(), size);
            if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        return font;
    });
}

Font::Face* Font::FallbackFor(int pixelSize, bool bold) {
    if (mFallbackFile.empty()) return nullptr;
    return Sized(mFallbackFaces[bold ? 1 : 0], pixelSize, [&](int size) {
        TTF_Font* font = TTF_OpenFont(mFallbackFile.c_str(), size);
        if (!font)
            Log::Warning("The second font face could not be opened (" + mFallbackFile +
                         "): " + TTF_GetError());
        // One weight ships, to keep the download small: bold is drawn by emboldening it.
        else if (bold)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        return font;
    });
}

bool Font::HasGlyph(char32_t cp) {
    Face* face = FaceFor(16, false);
    if (!face) return false;
    if (TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(cp))) return true;
    Face* second = FallbackFor(16, false);
    return second && TTF_GlyphIsProvided32(second->font, static_cast<Uint32>(cp));
}

int Font::Ascent(int pixelSize, bool bold) {
    if (Face* f = FaceFor(pixelSize, bold)) return TTF_FontAscent(f->font);
    return static_cast<int>(std::lround(pixelSize * 9.0f / STROKE_LINE));
}

int Font::LineSkip(int pixelSize, bool bold) {
    if (Face* f = FaceFor(pixelSize, bold)) return TTF_FontLineSkip(f->font);
    return pixelSize;
}

// Packs bitmaps left to right on shelves, each as tall as its tallest bitmap plus one pixel. A 10
// by 20 bitmap placed at (0, 0) moves the pen to x = 11 and makes the shelf 21 high, so the next
// shelf starts at y = 21. The spare pixel separates neighbours.
bool Font::Place(int w, int h, int& x, int& y) {
    if (w > ATLAS_SIZE || h > ATLAS_SIZE) return false;
    if (mPenX + w > ATLAS_SIZE) {
        mPenX = 0;
        mPenY += mShelf;
        mShelf = 0;
    }
    if (mPenY + h > ATLAS_SIZE) return false;
    x = mPenX;
    y = mPenY;
    mPenX += w + 1;
    mShelf = std::max(mShelf, h + 1);
    return true;
}

void Font::RenderWith(Face* f, char32_t cp, int& w, int& h, int& advance) {
    std::vector<uint8_t>& alpha = mCoverage;
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics32(f->font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    if (SDL_Surface* s =
            TTF_RenderGlyph32_Blended(f->font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
            w = rgba->w;
            h = rgba->h;
            alpha.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (int y = 0; y < h; ++y) {
                const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < w; ++x)
                    alpha[static_cast<size_t>(y * w + x)] = row[x * 4 + 3];
            }
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    }
}

// Coverage bitmap of the glyph (a full line tall) at this size into mCoverage, from the face or from the
// stroke font; its size and advance in pixels.
void Font::Rasterize(char32_t cp, int rasterSize, bool bold, int& w, int& h, int& advance) {
    w = h = advance = 0;
    std::vector<uint8_t>& alpha = mCoverage;
    if (Face* f = FaceFor(rasterSize, bold)) {
        Face* second = nullptr;
        if (!TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(cp))) second = FallbackFor(rasterSize, bold);
        if (!second || !TTF_GlyphIsProvided32(second->font, static_cast<Uint32>(cp))) {
            RenderWith(f, cp, w, h, advance);
            return;
        }
        RenderWith(second, cp, w, h, advance);
        // The bitmap spans the second face's line from its top; moved so that the baselines meet.
        const int shift = TTF_FontAscent(f->font) - TTF_FontAscent(second->font);
        if (shift == 0 || w == 0) return;
        const int lineH = std::max(1, h + shift);
        std::vector<uint8_t> moved(static_cast<size_t>(w) * static_cast<size_t>(lineH), 0);
        for (int y = 0; y < h; ++y) {
            const int to = y + shift;
            if (to < 0 || to >= lineH) continue;
            std::copy_n(&alpha[static_cast<size_t>(y * w)], w, &moved[static_cast<size_t>(to * w)]);
        }
        alpha.swap(moved);
        h = lineH;
        return;
    }
    char text[2] = {cp >= 32 && cp < 127 ? static_cast<char>(cp) : '?', 0};
    const float scale = static_cast<float>(rasterSize) / STROKE_LINE;
    advance =
        static_cast<int>(std::lround(static_cast<float>(stb_easy_font_width(text)) * scale)) + (bold ? 1 : 0);
    w = std::max(1, advance);
    h = rasterSize;
    alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    float quads[4 * 4 * 64];
    unsigned char white[4] = {255, 255, 255, 255};
    const int n = stb_easy_font_print(0, 1, text, white, quads, sizeof(quads));
    for (int q = 0; q < n; ++q) {
        const float* v = &quads[q * 16];
        const int x0 = static_cast<int>(v[0] * scale), y0 = static_cast<int>(v[1] * scale);
        const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil(v[8] * scale)) + (bold ? 1 : 0));
        const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil(v[9] * scale)));
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                alpha[static_cast<size_t>(y * w + x)] = 255;
    }
}

const Glyph& Font::GetGlyph(char32_t cp, int pixelSize, bool bold) {
    pixelSize = std::max(1, pixelSize);
    // Every size has a key of its own: sizes that share low bits must not share glyphs.
    const uint64_t key =
        (static_cast<uint64_t>(cp) << 32) | (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
    if (const Glyph* known = mGlyphs.Find(key)) return *known;

    // Rasterized at the asked size, or a whole fraction of it for text above the cap; a glyph still
    // wider or taller than the whole atlas is made smaller again until it fits an empty one.
    const int divisor = (pixelSize + mRasterCap - 1) / mRasterCap;
    int rasterSize = std::max(1, (pixelSize + divisor / 2) / divisor);
    int w = 0, h = 0, advance = 0;
    Rasterize(cp, rasterSize, bold, w, h, advance);
    while ((w > ATLAS_SIZE || h > ATLAS_SIZE) && rasterSize > 1) {
        rasterSize = std::max(1, rasterSize * ATLAS_SIZE / (std::max(w, h) + 1));
        Rasterize(cp, rasterSize, bold, w, h, advance);
    }
    const std::vector<uint8_t>& alpha = mCoverage;

    const float up = static_cast<float>(pixelSize) / static_cast<float>(rasterSize);
    const auto scaled = [up](int v) { return static_cast<int>(std::lround(static_cast<float>(v) * up)); };
    Glyph g;
    g.advance = scaled(advance);
    int ax = 0, ay = 0;
    if (w > ATLAS_SIZE || h > ATLAS_SIZE) w = h = 0;
    if (w > 0 && h > 0 && !Place(w, h, ax, ay)) {
        StartOver();
        if (!Place(w, h, ax, ay)) w = h = 0;
    }
    if (w > 0 && h > 0) {
        std::vector<uint8_t>& px = mAtlas->EditPixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[static_cast<size_t>(((ay + y) * ATLAS_SIZE + ax + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = alpha[static_cast<size_t>(y * w + x)];
            }
        g.width = scaled(w);
        g.height = scaled(h);
        const float inv = 1.0f / ATLAS_SIZE;
        g.u0 = static_cast<float>(ax) * inv;
        g.v0 = static_cast<float>(ay) * inv;
        g.u1 = static_cast<float>(ax + w) * inv;
        g.v1 = static_cast<float>(ay + h) * inv;
    }
    return mGlyphs.Insert(key, g);
}

} // namespace Engine
