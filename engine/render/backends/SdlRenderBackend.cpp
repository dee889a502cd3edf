/*
 * Draws the batcher's triangle lists, and manages textures and render targets, through an
 * SDL_Renderer, with paths of its own when that renderer is SDL's software one. DrawGeometry
 * settles the blend mode and then picks the path: plain shapes, textured rectangles in the window,
 * or SDL alone. The software paths split the list into runs and write some pixels straight into
 * the window's surface, so whatever SDL still holds queued must be flushed first or the drawing
 * order breaks. SetTarget decides whether that surface may be used at all, and SetClip keeps the
 * window's clip for those direct writes.
 */
#include "engine/render/backends/SdlRenderBackend.h"
#include "engine/base/Log.h"
#include "engine/video/Window.h"
#include <SDL.h>
#include <algorithm>
#include <cstddef>
#include <string>

namespace Engine {

// The batcher's vertices go to SDL as they are; the layouts must agree.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
// The vertex arrays are reinterpreted, not converted, so a field moved in RenderVertex has to stop
// the build here; at run time SDL would just read wrong colours.
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
SDL_Renderer* R(void* p) {
    return static_cast<SDL_Renderer*>(p);
}
// Alpha leaves the switch for the final return, so a value without a case of its own is also drawn
// with ordinary alpha blending.
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    // MUL is src × dst + dst × (1 - srcA): with a source alpha of 0 it scales the target by 1 + src.
    case BlendMode::Brighten:
        // For example, a target byte of 100 under a source byte of 51 with alpha 0 becomes 100 ×
        // 51 / 255 + 100 = 120.
        return SDL_BLENDMODE_MUL;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}
} // namespace

SdlRenderBackend::SdlRenderBackend(void* sdlRenderer) : mRenderer(sdlRenderer) {
    SDL_RendererInfo info{};
    // Set before the white texture is made, because CreateTexture reads it to choose the access
    // mode. A failed query counts as not software, which leaves all drawing to SDL.
    mSoftware = SDL_GetRendererInfo(R(mRenderer), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!mSoftware) return;
    static const uint8_t white[4] = {255, 255, 255, 255};
    const TextureId id = CreateTexture(1, 1, white, false);
    // Looked up while the texture is still in the table. Once its slot is emptied, Keep hands that
    // slot to the first game texture, which so gets id 1.
    mWhite = Find(id);
    // Not one of the game's textures: out of the table, so ids and Abandon concern those alone.
    mTextures[id - 1] = nullptr;
}

// The renderer itself is not destroyed here. SDL_DestroyRenderer frees a renderer's textures too,
// so the handles held here must still be live when this runs.
SdlRenderBackend::~SdlRenderBackend() {
    for (void* t : mTextures)
        if (t) SDL_DestroyTexture(static_cast<SDL_Texture*>(t));
    if (mWhite) SDL_DestroyTexture(static_cast<SDL_Texture*>(mWhite));
}

void SdlRenderBackend::GetOutputSize(int& width, int& height) const {
    // With a target set, SDL would answer with the target's size; callers get the window's, as
    // saved by SetTarget.
    if (mTarget != 0) {
        width = mOutputWidth;
        height = mOutputHeight;
        return;
    }
    // Zeroed first, so a failed query yields 0 by 0 rather than whatever the caller's variables
    // held.
    width = height = 0;
    SDL_GetRendererOutputSize(R(mRenderer), &width, &height);
}

TextureId SdlRenderBackend::CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
    // The software renderer's streaming textures can be read in place (its own rectangles read them).
    SDL_Texture* t =
        SDL_CreateTexture(R(mRenderer), SDL_PIXELFORMAT_RGBA32,
                          mSoftware ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    // Id 0 stands for no texture throughout: Find gives null for it, and DrawGeometry then draws
    // in the vertex colours alone.
    if (!t) {
        Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Rows are tightly packed at four bytes a pixel, so a 64 pixel wide image has a pitch of 256.
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    return Keep(t);
}

// An id is the slot's index plus one, and the first empty slot is reused: with slots {A, null, B}
// the next texture gets id 2, with three full slots id 4. An id must therefore not be used after
// DestroyTexture, as it may by then name another texture.
TextureId SdlRenderBackend::Keep(void* texture) {
    for (size_t i = 0; i < mTextures.size(); ++i)
        if (!mTextures[i]) {
            mTextures[i] = texture;
            return static_cast<TextureId>(i + 1);
        }
    mTextures.push_back(texture);
    return static_cast<TextureId>(mTextures.size());
}

void* SdlRenderBackend::Find(TextureId id) const {
    return id != 0 && id <= mTextures.size() ? mTextures[id - 1] : nullptr;
}

// No blend mode is chosen here, since Blit sets one on the texture before each copy.
TextureId SdlRenderBackend::CreateTargetTexture(int width, int height) {
    SDL_Texture* t =
        SDL_CreateTexture(R(mRenderer), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error(std::string("Target texture could not be created: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return Keep(t);
}

void SdlRenderBackend::SetTarget(TextureId target) {
    if (target == mTarget) return;
    // The window's size has to be asked for before the switch. Going from one target straight to
    // another keeps the size saved on leaving the window.
    if (mTarget == 0) {
        mOutputWidth = mOutputHeight = 0;
        SDL_GetRendererOutputSize(R(mRenderer), &mOutputWidth, &mOutputHeight);
    }
    // Id 0 and ids without a texture give null, which SDL takes as the window; mTarget then
    // becomes 0 too.
    auto* t = static_cast<SDL_Texture*>(Find(target));
    if (SDL_SetRenderTarget(R(mRenderer), t) != 0) t = nullptr;
    mTarget = t ? target : 0;
}

// Reads from the top-left corner of whatever is the current target, so SetTarget comes first. The
// buffer must hold width × height × 4 bytes: 256000 for 320 by 200.
bool SdlRenderBackend::ReadTargetPixels(int width, int height, uint8_t* rgba) {
    const SDL_Rect r{0, 0, width, height};
    return SDL_RenderReadPixels(R(mRenderer), &r, SDL_PIXELFORMAT_RGBA32, rgba, width * 4) == 0;
}

void SdlRenderBackend::Blit(TextureId texture, const PixelRect& dest, bool blend) {
    auto* t = static_cast<SDL_Texture*>(Find(texture));
    if (!t) return;
    SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect d{dest.x, dest.y, dest.w, dest.h};
    SDL_RenderCopy(R(mRenderer), t, nullptr, &d);
}

void SdlRenderBackend::UpdateTexture(TextureId id, int width, int, const uint8_t* rgba) {
    if (id == 0 || id > mTextures.size() || !mTextures[id - 1]) return;
    // A null rectangle replaces the whole texture, which is why the height goes unused: rgba must
    // cover every row the texture was created with.
    SDL_UpdateTexture(static_cast<SDL_Texture*>(mTextures[id - 1]), nullptr, rgba, width * 4);
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    if (id == 0 || id > mTextures.size() || !mTextures[id - 1]) return;
    // Steps back to the window first; otherwise mTarget would go on naming an emptied slot, and
    // GetOutputSize and WindowPixels would act as if a target were still set.
    if (id == mTarget) SetTarget(0);
    SDL_DestroyTexture(static_cast<SDL_Texture*>(mTextures[id - 1]));
    mTextures[id - 1] = nullptr;
}

void SdlRenderBackend::SetClip(const PixelRect& rect) {
    // The direct pixel writes happen only in the window, so a clip set for a target must not
    // overwrite the one they use.
    if (mTarget == 0) mWindowClip = rect;
    SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderSetClipRect(R(mRenderer), &r);
}

void SdlRenderBackend::Clear(Color color) {
    // SDL_RenderClear ignores the clip rectangle; a camera clears only its viewport.
    SDL_Rect clip;
    // Asked from SDL rather than taken from mWindowClip, so that it is also right while a target
    // is set.
    SDL_RenderGetClipRect(R(mRenderer), &clip);
    // Unblended, so the colour replaces what was there, alpha included, even when it is
    // translucent.
    SDL_SetRenderDrawBlendMode(R(mRenderer), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(R(mRenderer), ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                           ColorByte(color.a));
    if (SDL_RenderIsClipEnabled(R(mRenderer)))
        SDL_RenderFillRect(R(mRenderer), &clip);
    else
        SDL_RenderClear(R(mRenderer));
}

void SdlRenderBackend::DrawGeometry(TextureId texture, BlendMode blend, const RenderVertex* vertices,
                                    int vertexCount, const int* indices, int indexCount) {
    SDL_Texture* t = nullptr;
    // An id that is out of range or already destroyed leaves t null, and the geometry is drawn as
    // a plain shape.
    if (texture != 0 && texture <= mTextures.size()) t = static_cast<SDL_Texture*>(mTextures[texture - 1]);
    SDL_BlendMode mode = ToSdl(blend);
    // Opaque plain shapes look the same unblended, and the software renderer fills them far faster.
    if (!t && blend == BlendMode::Alpha &&
        std::all_of(vertices, vertices + vertexCount, [](const RenderVertex& v) { return v.a == 255; }))
        mode = SDL_BLENDMODE_NONE;
    // The white texture is made only for a software renderer, so this test also asks for one.
    // Targets come this way too; DrawSoftwareTriangles sorts them out.
    if (!t && mWhite) return DrawSoftwareShapes(mode, vertices, vertexCount, indices, indexCount);
    if (PixelSurface pixels; t && mSoftware && WindowPixels(pixels) && TextureBlitter::Handles(pixels))
        return DrawSoftwareTextured(t, mode, pixels, vertices, vertexCount, indices, indexCount);
    if (t)
        SDL_SetTextureBlendMode(t, mode);
    else
        SDL_SetRenderDrawBlendMode(R(mRenderer), mode);
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices);
    if (t && mSoftware) {
        // Into a target texture: one triangle a call, so SDL draws each in place instead of pairing
        // rectangles into scaled copies, which go through scratch surfaces.
        for (int i = 0; i + 2 < indexCount; i += 3)
            SDL_RenderGeometry(R(mRenderer), t, sdlVertices, vertexCount, indices + i, 3);
        return;
    }
    SDL_RenderGeometry(R(mRenderer), t, sdlVertices, vertexCount, indices, indexCount);
}

void SdlRenderBackend::DrawSoftwareShapes(int mode, const RenderVertex* vertices, int vertexCount,
                                          const int* indices, int indexCount) {
    const auto blend = static_cast<SDL_BlendMode>(mode);
    auto* white = static_cast<SDL_Texture*>(mWhite);
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices);
    // Prepared before the modes part, as both the textured call below and the blended triangles
    // need it.
    const auto* whiteVertices = static_cast<const SDL_Vertex*>(WhiteVertices(vertices, vertexCount));
    // SDL fills rectangles with alpha blending whatever the mode, and keeps that mode for the rest of
    // the call: other modes keep them textured, and unblended triangles go in calls of their own.
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE) {
        SDL_SetTextureBlendMode(white, blend);
        SDL_RenderGeometry(R(mRenderer), white, whiteVertices, vertexCount, indices, indexCount);
        return;
    }
    SplitRectangleRuns(vertices, indices, indexCount, mRuns);
    SDL_SetRenderDrawBlendMode(R(mRenderer), blend);
    SDL_SetTextureBlendMode(white, blend);
    // Runs are taken in list order, so overlapping shapes blend as they were batched. A rectangle
    // pair followed by two loose triangles gives runs of indices 0 to 5 and 6 to 11; when
    // blending, the first is an SDL fill and the second goes to DrawSoftwareTriangles.
    for (const TriangleRun& run : mRuns)
        if (run.rectangles || blend == SDL_BLENDMODE_NONE)
            SDL_RenderGeometry(R(mRenderer), nullptr, sdlVertices, vertexCount, indices + run.firstIndex,
                               run.indexCount);
        else
            DrawSoftwareTriangles(vertices, whiteVertices, vertexCount, indices + run.firstIndex,
                                  run.indexCount);
}

namespace {
// Takes SDL's modes, not BlendMode, and the names cross over: BlendMode::Multiply arrives as MOD
// and becomes Modulate, while Brighten arrives as MUL and becomes Multiply.
TexelBlend ToTexelBlend(SDL_BlendMode mode) {
    switch (mode) {
    case SDL_BLENDMODE_NONE:
        return TexelBlend::Copy;
    case SDL_BLENDMODE_ADD:
        return TexelBlend::Add;
    case SDL_BLENDMODE_MOD:
        return TexelBlend::Modulate;
    case SDL_BLENDMODE_MUL:
        return TexelBlend::Multiply;
    default:
        return TexelBlend::Blend;
    }
}
} // namespace

void SdlRenderBackend::DrawSoftwareTextured(void* texture, int mode, const PixelSurface& pixels,
                                            const RenderVertex* vertices, int vertexCount, const int* indices,
                                            int indexCount) {
    auto* t = static_cast<SDL_Texture*>(texture);
    const auto blend = static_cast<SDL_BlendMode>(mode);
    SDL_SetTextureBlendMode(t, blend);
    int texW = 0, texH = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &texW, &texH);
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t, &scale);
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices);
    // Only the index range is cut; the vertex array is passed whole because the indices count from
    // its start.
    auto bySdl = [&](int first, int count) {
        SDL_RenderGeometry(R(mRenderer), t, sdlVertices, vertexCount, indices + first, count);
    };
    SplitRectangleRuns(vertices, indices, indexCount, mRuns);
    for (const TriangleRun& run : mRuns) {
        if (!run.rectangles) {
            bySdl(run.firstIndex, run.indexCount);
            continue;
        }
        void* texels = nullptr;
        int pitch = 0;
        // Needed for each run, since an earlier draw call or bySdl may have left work queued that
        // belongs underneath these rectangles.
        SDL_RenderFlush(R(mRenderer));
        // A texture that SDL will not lock, such as one made by CreateTargetTexture, is left to
        // SDL for this run.
        if (SDL_LockTexture(t, nullptr, &texels, &pitch) != 0) {
            bySdl(run.firstIndex, run.indexCount);
            continue;
        }
        const TexelView view{static_cast<const uint8_t*>(texels), pitch, texW, texH};
        // A rectangle run holds whole pairs of triangles, six indices to each rectangle.
        for (int i = run.firstIndex; i < run.firstIndex + run.indexCount; i += 6) {
            // The corners nearest to and farthest from the origin, the source rectangle between their
            // texture coordinates, whole pixels as SDL cuts them.
            const RenderVertex* a = &vertices[indices[i]];
            const RenderVertex* b = a;
            for (int k = i; k < i + 6; ++k) {
                const RenderVertex& v = vertices[indices[k]];
                if (v.x <= a->x && v.y <= a->y) a = &v;
                if (v.x >= b->x && v.y >= b->y) b = &v;
            }
            TexturedRect rect;
            // The start is cut first and the extent measured from the cut start: for a width of 10
            // and u from 0.25 to 0.75, x is 2 and w is 7.5 - 2 = 5.5, cut to 5.
            rect.source.x = static_cast<int>(a->u * static_cast<float>(texW));
            rect.source.y = static_cast<int>(a->v * static_cast<float>(texH));
            rect.source.w =
                static_cast<int>(b->u * static_cast<float>(texW) - static_cast<float>(rect.source.x));
            rect.source.h =
                static_cast<int>(b->v * static_cast<float>(texH) - static_cast<float>(rect.source.y));
            const PixelRect& sr = rect.source;
            if (sr.w <= 0 || sr.h <= 0 || sr.x < 0 || sr.y < 0 || sr.x + sr.w > texW || sr.y + sr.h > texH) {
                // Mirrored or reaching past the texture: SDL's own ways.
                SDL_UnlockTexture(t);
                // The texture stays unlocked while SDL draws from it, and the flush makes that
                // happen now, before the next rectangle's pixels are written.
                bySdl(i, 6);
                SDL_RenderFlush(R(mRenderer));
                SDL_LockTexture(t, nullptr, &texels, &pitch);
                continue;
            }
            // The size is cut from the difference, not from the cut ends: x from 10.7 to 20.2
            // starts at 10 and is 9 wide, not 10.
            rect.dest = {static_cast<int>(a->x), static_cast<int>(a->y), static_cast<int>(b->x - a->x),
                         static_cast<int>(b->y - a->y)};
            // One corner's colour will do, because FormRectangle accepts only pairs with the same
            // colour at all four corners.
            rect.tint[0] = a->r, rect.tint[1] = a->g, rect.tint[2] = a->b, rect.tint[3] = a->a;
            rect.blend = ToTexelBlend(blend);
            rect.smooth = scale != SDL_ScaleModeNearest;
            // These writes bypass SDL and its clip, so the window's clip is handed over.
            mBlitter.Draw(pixels, mWindowClip, view, rect);
        }
        SDL_UnlockTexture(t);
    }
}

// Coordinates within 0 to 1 go through uncopied; a single one outside, say 1.5, has the whole
// array copied with every coordinate at 0. The copy lives in a member, so the result holds only
// until the next call.
const void* SdlRenderBackend::WhiteVertices(const RenderVertex* vertices, int vertexCount) {
    auto inRange = [](float c) { return c >= 0.0f && c <= 1.0f; };
    if (std::all_of(vertices, vertices + vertexCount,
                    [&](const RenderVertex& v) { return inRange(v.u) && inRange(v.v); }))
        return vertices;
    // The texel's corner: SDL samples a coordinate of 1 past the edge where a triangle has no other.
    mWhiteVertices.assign(vertices, vertices + vertexCount);
    for (RenderVertex& v : mWhiteVertices)
        v.u = v.v = 0.0f;
    return mWhiteVertices.data();
}

// Gives the pixels that the software renderer draws into. It is called afresh for each draw
// because SDL invalidates a window's surface on resize. It fails for a target, a renderer without
// a window, a surface that needs locking, or pixels that are not four bytes, and callers then fall
// back to SDL.
bool SdlRenderBackend::WindowPixels(PixelSurface& out) const {
    if (mTarget != 0) return false;
    SDL_Window* window = SDL_RenderGetWindow(R(mRenderer));
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    const SDL_PixelFormat& f = *s->format;
    out = {static_cast<uint8_t*>(s->pixels),
           s->pitch,
           s->w,
           s->h,
           f.Rshift,
           f.Gshift,
           f.Bshift,
           f.Ashift,
           f.Amask != 0};
    return true;
}

void SdlRenderBackend::DrawSoftwareTriangles(const RenderVertex* vertices, const void* whiteVertices,
                                             int vertexCount, const int* indices, int indexCount) {
    auto* white = static_cast<SDL_Texture*>(mWhite);
    const auto* sdlVertices = static_cast<const SDL_Vertex*>(whiteVertices);
    PixelSurface pixels;
    // The caller has already set the blend mode on the white texture, so SDL can draw the whole
    // run as it stands.
    if (!WindowPixels(pixels)) {
        SDL_RenderGeometry(R(mRenderer), white, sdlVertices, vertexCount, indices, indexCount);
        return;
    }
    // Runs of shaded triangles go to SDL; before pixels are written, what SDL holds queued is drawn.
    int shaded = 0, shadedCount = 0;
    // Starts true because earlier draw calls may still be queued in SDL.
    bool queued = true;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const RenderVertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
                           &c = vertices[indices[i + 2]];
        // FillTriangleBlended is used for triangles of one colour only. For flat, shaded, shaded,
        // flat, the first is filled at once, the middle two gather as six indices from index 3,
        // and the last first sends those to SDL and flushes them.
        if (!SameColor(a, b) || !SameColor(a, c)) {
            if (shadedCount == 0) shaded = i;
            shadedCount += 3;
            continue;
        }
        if (shadedCount > 0) {
            SDL_RenderGeometry(R(mRenderer), white, sdlVertices, vertexCount, indices + shaded, shadedCount);
            shadedCount = 0;
            queued = true;
        }
        if (queued) SDL_RenderFlush(R(mRenderer));
        queued = false;
        FillTriangleBlended(pixels, mWindowClip, a, b, c);
    }
    // Shaded triangles at the end of the run have no flat one after them to send them off.
    if (shadedCount > 0)
        SDL_RenderGeometry(R(mRenderer), white, sdlVertices, vertexCount, indices + shaded, shadedCount);
}

void SdlRenderBackend::Present() {
    // Anything that reads the frame back has to come before the present, after which SDL leaves
    // the back buffer's contents undefined.
    Window::WriteCaptures();
    SDL_RenderPresent(R(mRenderer));
}

} // namespace Engine
