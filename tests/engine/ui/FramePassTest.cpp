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
    using UITest::Rect;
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

// An element moved by its transform alone (an animation) is followed without a whole pass: what the
// frame leaves is what a whole pass would, so one run after it finds nothing to change.
TEST_F(FramePass, AnElementMovedByItsTransformEndsAsAWholePassWouldLeaveIt) {
    RectTransform* panel = Rect("panel", nullptr, {0.1f, 0.2f}, {0.7f, 0.9f}, {0.5f, 0.5f}, {3, 4}, {});
    RectTransform* item =
        Rect("item", panel->gameObject(), {0.25f, 0.75f}, {0.25f, 0.75f}, {0.3f, 0.6f}, {10, 20}, {90, 70});
    item->gameObject()->AddComponent<Image>();
    Step(2);
    Transform& t = item->gameObject()->transform();
    t.SetLocalPosition(t.localPosition() + Vector3{123.3f, -7.7f, 0.0f});
    const Vector3 moved = t.localPosition();
    Step();
    EXPECT_EQ(t.localPosition().x, moved.x);
    EXPECT_EQ(t.localPosition().y, moved.y);
    const Vector2 followed = item->anchoredPosition();
    EXPECT_NE(followed.x, 10.0f) << "the move is taken into the layout";
    const uint64_t version = t.version();
    ui().UpdateLayout();
    EXPECT_EQ(item->anchoredPosition().x, followed.x);
    EXPECT_EQ(item->anchoredPosition().y, followed.y);
    EXPECT_EQ(t.version(), version);
    // And it answers the pointer where it went.
    const auto corners = Testing::ScreenCorners(item);
    EXPECT_EQ(TopAt((corners[0] + corners[2]) * 0.5f), "item");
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
