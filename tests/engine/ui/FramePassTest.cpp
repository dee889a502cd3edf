// The frame's layout pass is left out while nothing it reads has changed: every kind of change it
// depends on must still reach the next frame (placement, hit order, drawing order), and frames that
// nobody reads still answer pointers.
#include "UIFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/Label.h"
#include "engine/render/RenderSystem.h"
#include <functional>

using namespace Engine;

namespace {

// The cases' steps take the fixture by reference, so what they use is public.
class FramePass : public Testing::UITest {
public:
    using UITest::Box;
    using UITest::canvas;
    using UITest::canvasObject;
    using UITest::FullScreen;
    using UITest::ui;
    GameObject* other = nullptr; // a second canvas, or an object above the first
    GameObject* made = nullptr;

    /// Name of the topmost graphic under the screen point, or "" when none.
    std::string TopAt(Vector2 screen) const {
        RaycastResult hit;
        return events->Raycast(screen, hit) ? hit.gameObject->name() : "";
    }
};

} // namespace

TEST_F(FramePass, EachChangeItReadsReachesTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(FramePass&)> build, change;
        std::function<bool(FramePass&)> after; // true once the change has been laid out
    };
    const Case cases[] = {
        {"screen resized",
         [](FramePass& t) {
             t.ui().SetScreenSize({}); // follow the screen itself
             Screen::SetHeadlessResolution(1920, 1080);
         },
         [](FramePass&) { Screen::SetHeadlessResolution(1280, 720); },
         [](FramePass& t) {
             return t.canvas->rectTransform()->size() == Vector2{1280, 720};
         }},
        {"scaler's reference resolution changed",
         [](FramePass& t) { t.canvasObject->AddComponent<CanvasScaler>(); },
         [](FramePass& t) {
             t.canvasObject->GetComponent<CanvasScaler>()->m_ReferenceResolution = {960, 540};
         },
         [](FramePass& t) { return t.canvasObject->transform().localScale().x == 2.0f; }},
        {"object above the canvas moved",
         [](FramePass& t) {
             t.other = GameObject::Create("Holder");
             t.canvasObject->SetParent(t.other);
         },
         [](FramePass& t) {
             t.other->transform().SetPosition({50, 0, 0});
         },
         [](FramePass& t) {
             return RectTransform::WorldToScreen(t.canvasObject->transform().position(), nullptr) ==
                    Vector2{960, 540};
         }},
        {"image enabled",
         [](FramePass& t) {
             Image* image = t.Box("late", {}, {100, 100});
             image->SetEnabled(false);
             t.made = image->gameObject();
         },
         [](FramePass& t) { t.made->GetComponent<Image>()->SetEnabled(true); },
         [](FramePass& t) { return t.TopAt(Testing::Centre()) == "late"; }},
        {"image made", [](FramePass&) {},
         [](FramePass& t) {
             t.Box("new", {}, {100, 100});
         },
         [](FramePass& t) { return t.TopAt(Testing::Centre()) == "new"; }},
        {"siblings reordered",
         [](FramePass& t) {
             t.made = t.Box("first", {}, {100, 100})->gameObject();
             t.Box("second", {}, {100, 100});
         },
         [](FramePass& t) { t.made->SetSiblingIndex(1); },
         [](FramePass& t) { return t.TopAt(Testing::Centre()) == "first"; }},
        {"canvas sorting order changed",
         [](FramePass& t) {
             t.FullScreen("below");
             t.other = GameObject::Create("Other canvas");
             t.other->AddComponent<Canvas>()->m_SortingOrder = 1;
             t.FullScreen("above", t.other);
         },
         [](FramePass& t) { t.canvas->m_SortingOrder = 2; },
         [](FramePass& t) { return t.TopAt(Testing::Centre()) == "below"; }},
        {"canvas moved under another",
         [](FramePass& t) {
             t.other = GameObject::Create("Other canvas");
             t.other->AddComponent<Canvas>();
         },
         [](FramePass& t) { t.other->SetParent(t.canvasObject); },
         [](FramePass& t) { return t.ui().drawOrder().size() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.build(*this);
        Step(2);
        c.change(*this);
        ASSERT_FALSE(c.after(*this)) << "the change needs no pass";
        Step();
        EXPECT_TRUE(c.after(*this));
        // A fresh canvas for the next case.
        GameObject* top = canvasObject->parent() ? canvasObject->parent() : canvasObject;
        if (other && other != top && !other->parent()) GameObject::DestroyImmediate(other);
        GameObject::DestroyImmediate(top);
        other = made = nullptr;
        SetUp();
    }
}

TEST_F(FramePass, FramesNobodyReadsStillAnswerPointersButLayNoTextOut) {
    runtime.GetSystem<RenderSystem>().UseNullBackend(1920, 1080);
    runtime.GetSystem<RenderSystem>().SetFramesUnread(true);
    int clicks = 0;
    CountingButton("button", {}, &clicks);
    RectTransform* caption = Rect("caption", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* label = caption->gameObject()->AddComponent<Label>();
    label->SetText("Play");
    Step();
    Tap(0, Testing::Centre());
    EXPECT_EQ(clicks, 1);
    Engine::Rect bounds;
    EXPECT_FALSE(label->GetWorldBounds(bounds));
    // Once somebody reads the frames again, the text is laid out in its rectangle for drawing.
    runtime.GetSystem<RenderSystem>().SetFramesUnread(false);
    Step();
    ASSERT_TRUE(label->GetWorldBounds(bounds));
    EXPECT_EQ(label->m_Size, Vector2(1920, 1080));
}
