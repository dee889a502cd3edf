// The software renderer's own drawing (blended triangles, textured rectangles) against SDL's software
// renderer drawing the same thing into a surface of the same size: coverage pixel for pixel, colours
// within the rounding of SDL's blitters (its blend rounds by up to 2, its filtered stretch samples a
// little differently). And which triangles SDL takes as rectangles, and that the texture coordinates
// shapes carry do not change what the backend draws of them.
#include "engine/render/backends/RectangleRuns.h"
#include "engine/render/backends/SdlRenderBackend.h"
#include "engine/render/backends/TextureBlit.h"
#include "engine/render/backends/TriangleFill.h"
#include "engine/video/Window.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Size of the canvases in the comparisons. The triangle and blit cases are laid out for it, some
// reaching past its edges on purpose.
constexpr int W = 64, H = 48;

/// An SDL surface of one format with SDL's software renderer on it.
struct Canvas {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    SDL_Renderer* renderer = nullptr;

    // Two canvases of one format start out with the same picture, so a difference found later
    // comes from the drawing. The background values stay in a byte: red reaches 63 * 4 = 252,
    // green 47 * 5 = 235, blue falls to 90 at the last corner and alpha ends at 153.
    explicit Canvas(Uint32 format) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format));
        // A background with every channel varying, so that blending shows in each.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                Pixel(x, y) =
                    SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 5),
                                static_cast<Uint8>(200 - x - y), static_cast<Uint8>(90 + x));
        // The renderer draws straight into the surface, so its results can be read through Pixel
        // without copying them back.
        renderer = SDL_CreateSoftwareRenderer(surface.get());
    }
    // The renderer uses the surface, so it has to go first. The destructor body runs before the
    // members are destroyed, which gives that order.
    ~Canvas() { SDL_DestroyRenderer(renderer); }
    // The pitch is in bytes and a pixel has four, hence the division. There is no bounds check: x
    // and y must lie inside W by H.
    Uint32& Pixel(int x, int y) { return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x]; }
    // Describes the canvas's own memory to the drawing code under test, with channel positions
    // taken from SDL's format. Nothing is copied, so the canvas must outlive the view. The last
    // field says whether the format stores alpha, which RGB888 does not.
    PixelSurface View() const {
        const SDL_PixelFormat& f = *surface->format;
        return {static_cast<uint8_t*>(surface->pixels),
                surface->pitch,
                W,
                H,
                f.Rshift,
                f.Gshift,
                f.Bshift,
                f.Ashift,
                f.Amask != 0};
    }
};

/// The largest difference of a channel between the two canvases, and how many pixels differ at all.
struct Difference {
    int largest = 0;
    int pixels = 0;
};
// A pixel counts by its worst channel: 250, 40, 120 against 249, 42, 120 adds one to pixels and
// raises largest to at least 2. Where a format has no alpha, SDL reports 255 for both sides, so
// that channel adds no difference. Both canvases should share a format to start from the same
// background.
Difference Compare(Canvas& a, Canvas& b) {
    Difference d;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Uint8 p[4], q[4];
            SDL_GetRGBA(a.Pixel(x, y), a.surface->format, &p[0], &p[1], &p[2], &p[3]);
            SDL_GetRGBA(b.Pixel(x, y), b.surface->format, &q[0], &q[1], &q[2], &q[3]);
            int most = 0;
            for (int i = 0; i < 4; ++i)
                most = std::max(most, std::abs(p[i] - q[i]));
            d.largest = std::max(d.largest, most);
            d.pixels += most > 0;
        }
    return d;
}

// Texture coordinates default to 0 for the tests that draw without a texture.
RenderVertex V(float x, float y, const uint8_t c[4], float u = 0, float v = 0) {
    return {x, y, c[0], c[1], c[2], c[3], u, v};
}

// The corners are stored as x, y pairs, three in a row. The clip is handed to both renderers.
struct TriangleCase {
    const char* what;
    float p[6];
    PixelRect clip;
};

// The test framework finds this by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const TriangleCase& c, std::ostream* os) {
    *os << c.what;
}

// Each test gets one triangle and one pixel format; the test body itself goes through the two
// alphas.
class BlendedTriangle : public ::testing::TestWithParam<std::tuple<TriangleCase, Uint32>> {};

const PixelRect ALL{0, 0, W, H};

} // namespace

// Opaque, SDL fills the triangle without blending: every pixel must come out the same. Half
// transparent, SDL blends through its blitters: the same pixels change, by SDL's rounding at most.
TEST_P(BlendedTriangle, CoversThePixelsSdlCoversWithItsBlend) {
    const auto& [c, format] = GetParam();
    for (const uint8_t alpha : {uint8_t{255}, uint8_t{120}}) {
        const uint8_t color[4] = {250, 40, 120, alpha};
        // Fresh canvases for each alpha, so that the half transparent round does not blend over
        // the opaque one.
        Canvas sdl(format), ours(format);
        const SDL_Vertex v[3] = {{{c.p[0], c.p[1]}, {color[0], color[1], color[2], color[3]}, {0, 0}},
                                 {{c.p[2], c.p[3]}, {color[0], color[1], color[2], color[3]}, {0, 0}},
                                 {{c.p[4], c.p[5]}, {color[0], color[1], color[2], color[3]}, {0, 0}}};
        const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
        SDL_RenderSetClipRect(sdl.renderer, &clip);
        // With alpha 255 blending must give the plain colour, so SDL is set to write without
        // blending and serves as an exact reference. Our side takes the same blending call in both
        // rounds.
        SDL_SetRenderDrawBlendMode(sdl.renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_RenderGeometry(sdl.renderer, nullptr, v, 3, nullptr, 0), 0) << SDL_GetError();
        // SDL may queue its drawing. Presenting makes sure it has reached the surface before the
        // pixels are compared.
        SDL_RenderPresent(sdl.renderer);
        FillTriangleBlended(ours.View(), c.clip, V(c.p[0], c.p[1], color), V(c.p[2], c.p[3], color),
                            V(c.p[4], c.p[5], color));
        const Difference d = Compare(sdl, ours);
        // A limit of 0 in the opaque round proves the same coverage. In the other round a missed
        // pixel still stands out: at (20, 20) the background's red is 80, and blending 250 over it
        // at 120 of 255 gives about 160, far more than 2 away.
        EXPECT_LE(d.largest, alpha == 255 ? 0 : 2) << "alpha " << int(alpha) << ", " << d.pixels << " pixels";
    }
}

// Eight shapes in three formats make 24 tests. The shapes cover both windings, corners between
// pixels, edges lying exactly on pixel lines, a very thin triangle, corners outside the canvas, a
// clip smaller than the shape and three corners on one line, which enclose no area.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BlendedTriangle,
    ::testing::Combine(
        ::testing::Values(TriangleCase{"Clockwise", {5, 4, 50, 10, 20, 40}, ALL},
                          TriangleCase{"AntiClockwise", {5, 4, 20, 40, 50, 10}, ALL},
                          TriangleCase{"FractionalCorners", {3.7f, 2.2f, 41.9f, 7.5f, 12.4f, 44.8f}, ALL},
                          TriangleCase{"FlatTopAndLeftEdges", {10, 10, 40, 10, 10, 30}, ALL},
                          TriangleCase{"Sliver", {2, 3, 60, 5, 61, 6}, ALL},
                          TriangleCase{"PastTheEdges", {-20, -8, 90, 12, 30, 70}, ALL},
                          TriangleCase{"InsideAClip", {0, 0, 64, 10, 20, 48}, PixelRect{12, 9, 30, 20}},
                          TriangleCase{"Degenerate", {5, 5, 20, 20, 35, 35}, ALL}),
        ::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888)),
    [](const auto& info) {
        // Each shape occurs once per format, so the format is part of the name to keep names
        // unique, as in Clockwise_ARGB. Test names may hold just letters, digits and underscores.
        const Uint32 f = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).what) + "_" +
               (f == SDL_PIXELFORMAT_RGB888     ? "XRGB"
                : f == SDL_PIXELFORMAT_ARGB8888 ? "ARGB"
                                                : "ABGR");
    });

// Two triangles sharing an edge blend each pixel once: the top-left rule gives the shared edge to one.
TEST(BlendedTriangles, SharingAnEdgeBlendEveryPixelOnce) {
    // Half transparent, so that blending a pixel twice gives another result than blending it once.
    const uint8_t color[4] = {255, 255, 255, 128};
    Canvas once(SDL_PIXELFORMAT_RGB888), twice(SDL_PIXELFORMAT_RGB888);
    const RenderVertex a = V(4.5f, 3, color), b = V(57, 9.5f, color), c = V(30, 44, color),
                       d = V(3, 40, color);
    // The two triangles share the edge from a to c. Over a background of 100, white at 128 gives
    // about 178 once and about 217 twice, while a pixel left out stays at 100. Either mistake
    // along the edge would exceed the limit of 2.
    FillTriangleBlended(twice.View(), ALL, a, b, c);
    FillTriangleBlended(twice.View(), ALL, a, c, d);
    // The same pixels as one quadrilateral drawn by SDL as two triangles, blended once each.
    const SDL_Vertex v[4] = {{{a.x, a.y}, {255, 255, 255, 128}, {0, 0}},
                             {{b.x, b.y}, {255, 255, 255, 128}, {0, 0}},
                             {{c.x, c.y}, {255, 255, 255, 128}, {0, 0}},
                             {{d.x, d.y}, {255, 255, 255, 128}, {0, 0}}};
    // The same split along a and c as above, so both sides have their inner edge in the same
    // place.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(once.renderer, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_RenderGeometry(once.renderer, nullptr, v, 4, indices, 6), 0);
    SDL_RenderPresent(once.renderer);
    EXPECT_LE(Compare(once, twice).largest, 2);
}

namespace {

// One copy described for both renderers: mode is SDL's name for the blend and blend is ours, and
// the two must mean the same operation. The tolerance belongs to the case because rounding differs
// between blends and between plain and filtered copies.
struct BlitCase {
    const char* what;
    SDL_BlendMode mode;
    TexelBlend blend;
    PixelRect source, dest;
    uint8_t tint[4];
    bool smooth;
    int tolerance;
};

void PrintTo(const BlitCase& c, std::ostream* os) {
    *os << c.what;
}

// Runs one BlitCase per test, in a single pixel format, unlike the triangle tests.
class TexturedRectangle : public ::testing::TestWithParam<BlitCase> {};

constexpr int TW = 16, TH = 12;

/// Texels with every channel varying, alpha from clear to opaque.
std::vector<uint8_t> Texels() {
    // Tightly packed RGBA rows of TW * 4 bytes, which is the pitch both renderers are given later.
    std::vector<uint8_t> t(TW * TH * 4);
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x) {
            uint8_t* p = &t[static_cast<size_t>((y * TW + x) * 4)];
            p[0] = static_cast<uint8_t>(x * 16), p[1] = static_cast<uint8_t>(255 - y * 20);
            // The product can pass 255 and keeps its low byte, so it jumps about: x = 10, y = 5
            // gives 350, stored as 94. Neighbouring texels then differ enough to show a sample
            // taken from the wrong place.
            p[2] = static_cast<uint8_t>((x * y * 7) & 255),
            p[3] = static_cast<uint8_t>(std::min(255, x * 17 + y * 9));
        }
    return t;
}

} // namespace

// Draws one textured rectangle with SDL and with TextureBlitter onto equal canvases and compares
// them. Everything that shapes the result, which is source, destination, tint, blend and
// filtering, is set from the same case on both sides.
TEST_P(TexturedRectangle, MatchesSdlsCopy) {
    const BlitCase& c = GetParam();
    const std::vector<uint8_t> texels = Texels();
    Canvas sdl(SDL_PIXELFORMAT_RGB888), ours(SDL_PIXELFORMAT_RGB888);
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which is how
    // Texels writes them.
    SDL_Texture* t =
        SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, TW, TH);
    ASSERT_NE(t, nullptr) << SDL_GetError();
    SDL_UpdateTexture(t, nullptr, texels.data(), TW * 4);
    SDL_SetTextureBlendMode(t, c.mode);
    SDL_SetTextureScaleMode(t, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // SDL keeps the tint in two settings, colour and alpha. Our rectangle carries the same four
    // values in one array.
    SDL_SetTextureColorMod(t, c.tint[0], c.tint[1], c.tint[2]);
    SDL_SetTextureAlphaMod(t, c.tint[3]);
    const SDL_Rect s{c.source.x, c.source.y, c.source.w, c.source.h},
        d{c.dest.x, c.dest.y, c.dest.w, c.dest.h};
    ASSERT_EQ(SDL_RenderCopy(sdl.renderer, t, &s, &d), 0) << SDL_GetError();
    SDL_RenderPresent(sdl.renderer);
    // The copy was carried out by the present call above, so the texture is no longer needed.
    SDL_DestroyTexture(t);

    TexturedRect rect;
    rect.source = c.source;
    rect.dest = c.dest;
    // An array can't be assigned, so its four values are copied.
    std::copy(std::begin(c.tint), std::end(c.tint), rect.tint);
    rect.blend = c.blend;
    rect.smooth = c.smooth;
    TextureBlitter blitter;
    // The surface must be one the blitter accepts before Draw is called with it, hence the fatal
    // check.
    ASSERT_TRUE(TextureBlitter::Handles(ours.View()));
    // The clip is the whole canvas, so a destination that reaches outside is cut at the edges.
    // PartlyOutside starts at (56, 40), which leaves 8 by 8 of its 16 by 12 pixels to draw.
    blitter.Draw(ours.View(), ALL, TexelView{texels.data(), TW * 4, TW, TH}, rect);
    const Difference diff = Compare(sdl, ours);
    EXPECT_LE(diff.largest, c.tolerance) << diff.pixels << " pixels differ";
    // Two canvases left untouched would also match, so ours is compared with a fresh background as
    // well. The fresh canvas is made on the heap because Compare takes references that a plain
    // temporary can't bind to.
    EXPECT_GT(Compare(ours, *std::make_unique<Canvas>(SDL_PIXELFORMAT_RGB888)).pixels, 0) << "nothing drawn";
}

// The first seven cases copy at the original size and go through the blends, a tint, a part of the
// source and the canvas edge. The scaled ones enlarge 16 by 12 to 40 by 30, a factor of 2.5 both
// ways, or shrink it to 11 by 7. Plain copying must match exactly; filtering with blending gets
// the widest limit, 3.
INSTANTIATE_TEST_SUITE_P(Copies, TexturedRectangle,
                         ::testing::Values(BlitCase{"Blend",
                                                    SDL_BLENDMODE_BLEND,
                                                    TexelBlend::Blend,
                                                    {0, 0, TW, TH},
                                                    {5, 7, TW, TH},
                                                    {255, 255, 255, 255},
                                                    false,
                                                    2},
                                           BlitCase{"BlendTinted",
                                                    SDL_BLENDMODE_BLEND,
                                                    TexelBlend::Blend,
                                                    {2, 1, 9, 8},
                                                    {30, 20, 9, 8},
                                                    {200, 90, 255, 160},
                                                    false,
                                                    2},
                                           BlitCase{"Add",
                                                    SDL_BLENDMODE_ADD,
                                                    TexelBlend::Add,
                                                    {0, 0, TW, TH},
                                                    {5, 7, TW, TH},
                                                    {255, 128, 255, 200},
                                                    false,
                                                    2},
                                           BlitCase{"Modulate",
                                                    SDL_BLENDMODE_MOD,
                                                    TexelBlend::Modulate,
                                                    {0, 0, TW, TH},
                                                    {5, 7, TW, TH},
                                                    {255, 255, 255, 255},
                                                    false,
                                                    1},
                                           BlitCase{"Multiply",
                                                    SDL_BLENDMODE_MUL,
                                                    TexelBlend::Multiply,
                                                    {0, 0, TW, TH},
                                                    {5, 7, TW, TH},
                                                    {255, 255, 255, 255},
                                                    false,
                                                    1},
                                           BlitCase{"Copy",
                                                    SDL_BLENDMODE_NONE,
                                                    TexelBlend::Copy,
                                                    {0, 0, TW, TH},
                                                    {5, 7, TW, TH},
                                                    {255, 255, 255, 255},
                                                    false,
                                                    0},
                                           BlitCase{"PartlyOutside",
                                                    SDL_BLENDMODE_BLEND,
                                                    TexelBlend::Blend,
                                                    {0, 0, TW, TH},
                                                    {56, 40, TW, TH},
                                                    {255, 255, 255, 255},
                                                    false,
                                                    2},
                                           BlitCase{"ScaledNearest",
                                                    SDL_BLENDMODE_BLEND,
                                                    TexelBlend::Blend,
                                                    {0, 0, TW, TH},
                                                    {3, 2, 40, 30},
                                                    {255, 255, 255, 255},
                                                    false,
                                                    1},
                                           BlitCase{"ScaledFiltered",
                                                    SDL_BLENDMODE_BLEND,
                                                    TexelBlend::Blend,
                                                    {0, 0, TW, TH},
                                                    {3, 2, 40, 30},
                                                    {255, 255, 255, 255},
                                                    true,
                                                    3},
                                           BlitCase{"ShrunkFiltered",
                                                    SDL_BLENDMODE_MUL,
                                                    TexelBlend::Multiply,
                                                    {0, 0, TW, TH},
                                                    {10, 10, 11, 7},
                                                    {255, 255, 255, 255},
                                                    true,
                                                    1}),
                         [](const auto& info) { return std::string(info.param.what); });

namespace {
// A triangle list and the runs it should be split into. A run is given by its first index, its
// number of indices and whether its triangles form rectangles.
struct RunCase {
    const char* what;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    std::vector<TriangleRun> runs;
};
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.what;
}
class RectangleRunsOf : public ::testing::TestWithParam<RunCase> {};

// Both colours have the same alpha, so they differ in red and blue alone.
const uint8_t RED[4] = {255, 0, 0, 200}, BLUE[4] = {0, 0, 255, 200};
// A rectangle's corners: top-left, top-right, bottom-right, bottom-left (y down).
const std::vector<RenderVertex> BOX = {V(2, 3, RED), V(12, 3, RED), V(12, 9, RED), V(2, 9, RED)};
// The box with one corner in another colour: the right outline, but not a rectangle of a single
// colour.
const std::vector<RenderVertex> TWO_COLOURS = {V(2, 3, RED), V(12, 3, RED), V(12, 9, BLUE), V(2, 9, RED)};
// The sides are straight but slanted, as the top edge falls from y = 3 to y = 4, so it is no
// rectangle along the axes.
const std::vector<RenderVertex> TILTED = {V(2, 3, RED), V(12, 4, RED), V(11, 10, RED), V(1, 9, RED)};
} // namespace

TEST_P(RectangleRunsOf, SplitsAsSdlPairsTriangles) {
    const RunCase& c = GetParam();
    std::vector<TriangleRun> runs;
    // The third argument counts indices, not triangles: a box passes 6.
    SplitRectangleRuns(c.vertices.data(), c.indices.data(), static_cast<int>(c.indices.size()), runs);
    // Fatal, because the loop below reads both lists by the same index.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].firstIndex, c.runs[i].firstIndex) << i;
        EXPECT_EQ(runs[i].indexCount, c.runs[i].indexCount) << i;
        EXPECT_EQ(runs[i].rectangles, c.runs[i].rectangles) << i;
    }
}

// Two triangles count as a rectangle when they share the diagonal from the top-left corner and
// have one colour and upright sides. In TriangleThenRectangle the first two triangles don't pair,
// so the first goes alone as {0, 3, false} and the next two make {3, 6, true}. Neighbouring runs
// of the same kind are joined: two boxes give one run of 12 indices, and two loose triangles one
// run of 6.
INSTANTIATE_TEST_SUITE_P(
    Lists, RectangleRunsOf,
    ::testing::Values(
        RunCase{"DiagonalFromTopLeft", BOX, {0, 1, 2, 0, 2, 3}, {{0, 6, true}}},
        RunCase{"OtherDiagonal", BOX, {1, 2, 3, 1, 3, 0}, {{0, 6, false}}},
        RunCase{"TwoColours", TWO_COLOURS, {0, 1, 2, 0, 2, 3}, {{0, 6, false}}},
        RunCase{"Tilted", TILTED, {0, 1, 2, 0, 2, 3}, {{0, 6, false}}},
        RunCase{"OneTriangle", BOX, {0, 1, 2}, {{0, 3, false}}},
        // Pairs are taken from the front: a lone triangle first shifts the pairing by one.
        RunCase{"TriangleThenRectangle", BOX, {1, 2, 3, 0, 1, 2, 0, 2, 3}, {{0, 3, false}, {3, 6, true}}},
        RunCase{"RectanglesThenTriangle",
                BOX,
                {0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3, 1, 2, 3},
                {{0, 12, true}, {12, 3, false}}}),
    [](const auto& info) { return std::string(info.param.what); });

namespace {

// Shapes carry texture coordinates of their own, anywhere (a shape's local position, say); the
// software renderer's shapes must draw alike whatever they hold, into the window or a target.
struct ShapeCase {
    // Says where the hexagon is drawn, how it is blended and whether its corners have different
    // colours from its middle.
    const char* what;
    bool intoTarget;
    BlendMode blend;
    bool shaded;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.what;
}

class ShapeCoordinates : public ::testing::TestWithParam<ShapeCase> {
protected:
    // The backend in the test body draws with the window's renderer. It is a local there, so it is
    // gone before the window is closed here.
    void TearDown() override { Window::Close(); }
};

// Size of the window and of the target texture alike, so the same hexagon and the same reading
// code fit both.
constexpr int SW = 40, SH = 30;

/// A hexagon fan (no rectangles among its triangles) over a cleared picture, read back; its texture
/// coordinates follow its corners, spread about the middle by `coordinateScale`.
std::vector<uint8_t> DrawHexagon(SdlRenderBackend& backend, const ShapeCase& c, float coordinateScale) {
    // 0 stands for the window here. It stays 0 when the case has no target, and the clean-up at
    // the end then has nothing to do.
    TextureId target = 0;
    if (c.intoTarget) {
        target = backend.CreateTargetTexture(SW, SH);
        EXPECT_NE(target, 0u);
        backend.SetTarget(target);
    }
    backend.SetClip({0, 0, SW, SH});
    // Clearing first makes each call independent of the last, so two calls in one test can be
    // compared.
    backend.Clear(Color{0.1f, 0.2f, 0.3f, 1.0f});
    std::vector<RenderVertex> v;
    const uint8_t centre[4] = {240, 200, 60, 170}, rim[4] = {60, 90, 250, 170};
    v.push_back(V(20, 15, centre));
    for (int i = 0; i < 6; ++i) {
        // 1.0472 is about a third of pi, so the six corners are 60 degrees apart. With a radius of
        // 12 around (20, 15) the shape stays inside the picture and leaves its corners showing the
        // cleared colour.
        const float angle = static_cast<float>(i) * 1.0472f;
        // A shaded hexagon fades from the centre's colour to the rim's; otherwise all seven
        // vertices share one colour.
        v.push_back(V(20 + 12 * std::cos(angle), 15 + 12 * std::sin(angle), c.shaded ? rim : centre));
    }
    for (RenderVertex& p : v) {
        // With a scale of 1 this is x / SW, from 0.2 to 0.8 across the hexagon. With a scale of 3
        // the same corners get -0.4 and 1.4, past both ends of the texture range.
        p.u = 0.5f + (p.x / SW - 0.5f) * coordinateScale;
        p.v = 0.5f + (p.y / SH - 0.5f) * coordinateScale;
    }
    std::vector<int> indices;
    // Each triangle joins the centre to two neighbouring corners. The remainder closes the fan:
    // the last one is 0, 6, 1.
    for (int i = 0; i < 6; ++i)
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % 6});
    // Texture 0 means the shape is drawn without a texture, so its coordinates should have no say
    // in the result.
    backend.DrawGeometry(0, c.blend, v.data(), static_cast<int>(v.size()), indices.data(),
                         static_cast<int>(indices.size()));
    std::vector<uint8_t> rgba(static_cast<size_t>(SW) * SH * 4);
    // Read while the target is still set, because the pixels come from whatever is being drawn
    // into at that moment.
    EXPECT_TRUE(backend.ReadTargetPixels(SW, SH, rgba.data()));
    if (target) {
        // Drawing goes back to the window before the texture is destroyed, so the backend is not
        // left with a target that no longer exists.
        backend.SetTarget(0);
        backend.DestroyTexture(target);
    }
    return rgba;
}

} // namespace

// Coordinates within 0..1 as the baseline; the same shape with them reaching past both ends must draw
// the same pixels, and those must show the shape at all.
TEST_P(ShapeCoordinates, DoNotChangeWhatAShapeDraws) {
    const ShapeCase& c = GetParam();
    ASSERT_TRUE(Window::Open({SW, SH, false, true})) << Window::lastError();
    SdlRenderBackend backend(Window::nativeRenderer());
    const std::vector<uint8_t> inside = DrawHexagon(backend, c, 1.0f);
    // Same shape, colours and background as the call before; the texture coordinates are all that
    // changes.
    const std::vector<uint8_t> outside = DrawHexagon(backend, c, 3.0f);
    int drawn = 0, differ = 0;
    for (size_t i = 0; i < inside.size(); i += 4) {
        // Pixel 0 is a corner of the picture, outside the hexagon, so it gives the background. A
        // pixel that differs from it in red, green or blue belongs to the shape.
        drawn += inside[i] != inside[0] || inside[i + 1] != inside[1] || inside[i + 2] != inside[2];
        differ += !std::equal(&inside[i], &inside[i] + 4, &outside[i]);
    }
    // The hexagon's area is about 374 pixels, so 100 is well below a proper drawing but rules out
    // an empty one, for which the next check would hold without proving anything.
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(differ, 0) << "of " << drawn << " pixels of the shape";
}

// Flat and shaded alpha blending are tried in both places, additive blending in a target and
// multiplying in the window.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeCoordinates,
                         ::testing::Values(ShapeCase{"TargetBlended", true, BlendMode::Alpha, false},
                                           ShapeCase{"TargetShaded", true, BlendMode::Alpha, true},
                                           ShapeCase{"TargetAdditive", true, BlendMode::Additive, false},
                                           ShapeCase{"WindowBlended", false, BlendMode::Alpha, false},
                                           ShapeCase{"WindowShaded", false, BlendMode::Alpha, true},
                                           ShapeCase{"WindowMultiply", false, BlendMode::Multiply, true}),
                         [](const auto& info) { return std::string(info.param.what); });
