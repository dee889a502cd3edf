/*
 * Counts what the renderer would draw, using a backend that needs no window. The fixture sets up
 * the null backend and a camera, the tests place sprites, and Frame steps once and returns the
 * statistics of that frame. Draw calls, renderers and triangles then show how sprites were grouped
 * and which were left out.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class Batching : public Testing::EngineTest {
protected:
    void SetUp() override {
        runtime.GetSystem<RenderSystem>().UseNullBackend(640, 360);
        GameObject::Create("Camera")->AddComponent<Camera>();
    }
    // Without a texture the sprite is a plain shape.
    SpriteRenderer* Sprite(Vector2 pos, int order, std::shared_ptr<Texture> tex = nullptr) {
        GameObject* g = GameObject::Create("Sprite");
        g->transform().SetPosition(pos);
        auto* s = g->AddComponent<SpriteRenderer>();
        s->m_SortingOrder = order;
        s->SetTexture(std::move(tex));
        return s;
    }
    // The result refers to the latest frame's statistics, so read it before stepping again.
    const RenderStats& Frame() {
        Step();
        return runtime.GetSystem<RenderSystem>().lastFrameStats();
    }
    std::shared_ptr<Texture> image = Texture::FromPixels(1, 1, {255, 255, 255, 255});
};

} // namespace

TEST_F(Batching, NeighboursInSortingOrderWithTheSameImageShareADrawCall) {
    struct Case {
        const char* what;
        std::vector<bool> textured; // in sorting order
        int drawCalls;
    };
    // A new draw call starts wherever the image changes along the sorting order: plain, plain,
    // image, image has one change and needs 2, while four alternating sprites have three changes
    // and need 4.
    const Case cases[] = {{"all plain shapes", {false, false, false, false}, 1},
                          {"all with the image", {true, true, true}, 1},
                          {"plain then images", {false, false, true, true}, 2},
                          {"alternating", {false, true, false, true}, 4}};
    for (const Case& c : cases) {
        std::vector<GameObject*> made;
        for (size_t i = 0; i < c.textured.size(); ++i)
            made.push_back(
                Sprite({static_cast<float>(i), 0}, static_cast<int>(i), c.textured[i] ? image : nullptr)
                    ->gameObject());
        const RenderStats& s = Frame();
        EXPECT_EQ(s.drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(s.renderers, static_cast<int>(c.textured.size())) << c.what;
        // Removed at once so that the next case counts only its own sprites.
        for (GameObject* g : made)
            GameObject::DestroyImmediate(g);
    }
}

TEST_F(Batching, FramesNobodyReadsAreNotBuiltOnTheNullBackend) {
    Sprite({0, 0}, 0);
    RenderSystem& render = runtime.GetSystem<RenderSystem>();
    // The sprite stays in the scene; the count drops to 0 because the frame is not built, and
    // returns to 1 when the flag is cleared.
    render.SetFramesUnread(true);
    EXPECT_EQ(Frame().renderers, 0);
    render.SetFramesUnread(false);
    EXPECT_EQ(Frame().renderers, 1);
}

TEST_F(Batching, OnlyWhatTheCameraSeesIsDrawn) {
    Sprite({0, 0}, 0);
    Sprite({40, 0}, 0);                                 // far outside the view
    Sprite({1, 1}, 0)->gameObject()->layer = 3;         // not in the culling mask
    Sprite({2, 0}, 0)->SetEnabled(false);               // switched off
    Sprite({-2, 0}, 0)->gameObject()->SetActive(false); // inactive object
    // Clears bit 3 and leaves the others set, so only layer 3 is hidden.
    Camera::main()->m_CullingMask = ~(1u << 3);
    const RenderStats& s = Frame();
    EXPECT_EQ(s.renderers, 1);
    // The one visible sprite is a quad of two triangles.
    EXPECT_EQ(s.triangles, 2);
}
