#include "../../engine/ui/UIFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIUtil_CentreOnChild.h"
#include <cmath>

using namespace Engine;
using Corvane::UI::Utils::UIUtil_CentreOnChild;
using Testing::Centre;

namespace {

constexpr float ITEM = 200.0f;
constexpr float SPACING = 50.0f;
constexpr float PITCH = ITEM + SPACING;

// A 1000-wide view centred on the 1920 x 1080 screen over a row of 200-wide items, 50 apart.
class CentreOnChild : public Testing::UITest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    UIUtil_CentreOnChild* snap = nullptr;
    std::vector<GameObject*> items;
    std::vector<std::string> log;

    /// The row's view sits `y` above the screen's centre; drags and wheel turns go there.
    float viewY = 0.0f;
    void Build(int count, bool withSnapper = true, float y = 0.0f) {
        viewY = y;
        Image* view = Box("View", {0, y}, {1000, 300});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->m_Vertical = false;
        content = Rect("Content", view->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {0, 300});
        row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
        row->SetSpacing(SPACING);
        row->SetChildAlignment(TextAnchor::MiddleLeft);
        content->gameObject()->AddComponent<ContentSizeFitter>()->m_HorizontalFit = FitMode::PreferredSize;
        scroll->SetContent(content);
        for (int i = 0; i < count; ++i)
            items.push_back(Box(("Item" + std::to_string(i)).c_str(), {}, {ITEM, 200}, content->gameObject())
                                ->gameObject());
        if (withSnapper) {
            snap = view->gameObject()->AddComponent<UIUtil_CentreOnChild>();
            snap->OnCurrentObjectChange += [this](GameObject* g) { log.push_back("current " + Name(g)); };
            snap->OnMovementBegin += [this] { log.push_back("begin"); };
            snap->OnMovementComplete += [this](GameObject* g) { log.push_back("complete " + Name(g)); };
        }
        Step(2);
    }
    static std::string Name(const GameObject* g) { return g ? g->name() : "none"; }
    /// Screen distance of an item's centre from the view's centre.
    float OffCentre(const GameObject* item) const {
        return RectTransform::WorldToScreen(item->transform().position(), nullptr).x - Centre().x;
    }
    /// The item whose centre is nearest the view's centre.
    int Nearest() const {
        int best = 0;
        for (int i = 1; i < static_cast<int>(items.size()); ++i)
            if (std::fabs(OffCentre(items[i])) < std::fabs(OffCentre(items[best]))) best = i;
        return best;
    }
    bool Settle() {
        return runtime.RunUntil([&] { return !snap->IsSnapping() && scroll->velocity().x == 0.0f; }, 1200);
    }
    /// Presses, moves `step` per frame for `frames` frames, optionally holds still, and lets go.
    void Drag(float step, int frames, int holdFrames = 0) {
        Vector2 p = Centre({0, viewY});
        Down(0, p);
        for (int i = 0; i < frames; ++i) {
            p.x += step;
            Move(0, p);
        }
        for (int i = 0; i < holdFrames; ++i)
            Move(0, p);
        Up(0, p);
    }
};

TEST_F(CentreOnChild, PaddingLetsTheFirstAndLastItemsSitInTheMiddle) {
    Build(5);
    EXPECT_EQ(row->padding().left, 400);
    EXPECT_EQ(row->padding().right, 400);
    EXPECT_NEAR(OffCentre(items[0]), 0.0f, 0.5f);
    snap->SnapToChild(items[4]);
    EXPECT_NEAR(OffCentre(items[4]), 0.0f, 0.5f);
    EXPECT_EQ(scroll->m_ScrollSensitivity, 0.0f); // the wheel steps instead
}

// The flick is judged against where the same flick coasts to on a plain scroll view: the snapper picks
// that item, not the one under the centre when the finger lifted.
TEST_F(CentreOnChild, FastFlingCentresTheItemItsInertiaReaches) {
    Build(12, false, 250.0f);
    row->SetPadding({400, 400, 0, 0}); // as the snapper pads it
    Step();
    Drag(-30.0f, 6);
    int atRelease = Nearest();
    ASSERT_TRUE(runtime.RunUntil([&] { return scroll->velocity().x == 0.0f; }, 1200));
    int coasted = Nearest();
    ASSERT_GE(coasted - atRelease, 2) << "the flick should carry the row at least two items";

    items.clear();
    Build(12, true, -250.0f);
    log.clear();
    Drag(-30.0f, 6);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Nearest(), coasted);
    EXPECT_NEAR(OffCentre(items[coasted]), 0.0f, 0.5f);
    EXPECT_EQ(snap->CurrentObject(), items[coasted]);
    EXPECT_EQ(log.front(), "begin");
    EXPECT_EQ(log.back(), "complete " + items[coasted]->name());
}

TEST_F(CentreOnChild, SlowDragCentresTheItemNearestAtRelease) {
    Build(6);
    // 1.4 items to the left, then held still so the release carries no speed.
    Drag(-PITCH * 1.4f / 20.0f, 20, 60); // held until the release carries next to no speed
    EXPECT_EQ(Nearest(), 1);
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(OffCentre(items[1]), 0.0f, 0.5f);
    EXPECT_EQ(snap->CurrentObject(), items[1]);
}

TEST_F(CentreOnChild, WheelAndArrowKeysStepAndStopAtTheEnds) {
    Build(3);
    events->SetSelectedGameObject(snap->gameObject());
    struct Case {
        const char* what;
        std::function<void()> send;
        int expected;
    };
    const std::vector<Case> cases{
        {"left at the first item stays", [&] { events->QueueNavigate(MoveDirection::Left); }, 0},
        {"wheel down steps on",
         [&] {
             events->QueueWheel(Centre(), {0, -1});
         },
         1},
        {"right steps on", [&] { events->QueueNavigate(MoveDirection::Right); }, 2},
        {"wheel down at the last item stays",
         [&] {
             events->QueueWheel(Centre(), {0, -1});
         },
         2},
        {"right at the last item stays", [&] { events->QueueNavigate(MoveDirection::Right); }, 2},
        {"wheel up steps back",
         [&] {
             events->QueueWheel(Centre(), {0, 1});
         },
         1},
        {"left steps back", [&] { events->QueueNavigate(MoveDirection::Left); }, 0},
    };
    for (const Case& c : cases) {
        c.send();
        Step();
        ASSERT_TRUE(Settle()) << c.what;
        EXPECT_EQ(snap->CurrentObject(), items[c.expected]) << c.what;
        EXPECT_NEAR(OffCentre(items[c.expected]), 0.0f, 0.5f) << c.what;
    }
}

TEST_F(CentreOnChild, AListOfOneStaysCentred) {
    Build(1);
    EXPECT_NEAR(OffCentre(items[0]), 0.0f, 0.5f);
    snap->Next();
    snap->Prev();
    EXPECT_FALSE(snap->IsSnapping());
    Drag(-25.0f, 8);
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(OffCentre(items[0]), 0.0f, 0.5f);
    EXPECT_EQ(snap->CurrentObject(), items[0]);
}

TEST_F(CentreOnChild, InactiveItemsAreSkippedButCountForTheEndShortcuts) {
    Build(5);
    items[1]->SetActive(false);
    items[4]->SetActive(false);
    Step();
    snap->SnapToChild(items[0]);
    snap->Next();
    EXPECT_EQ(snap->CurrentObject(), items[2]);
    ASSERT_TRUE(Settle());
    EXPECT_NEAR(OffCentre(items[2]), 0.0f, 0.5f);
    snap->Next();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(snap->CurrentObject(), items[3]);
    snap->Next(); // only the inactive last child is beyond
    EXPECT_FALSE(snap->IsSnapping());
    EXPECT_EQ(snap->CurrentObject(), items[3]);
    // The inactive last child still maps to the right end of the scroll range.
    snap->SnapToChild(items[4]);
    EXPECT_FLOAT_EQ(snap->TargetScrollOffset(), 1.0f);
}

TEST_F(CentreOnChild, ProgrammedMovesAndTheirEvents) {
    Build(4);
    log.clear();
    GameObject* stranger = Box("Stranger", {}, {50, 50})->gameObject();
    snap->SnapToChild(stranger);
    snap->ScrollToChild(nullptr);
    EXPECT_TRUE(log.empty());

    snap->SnapToChild(items[2]);
    EXPECT_EQ(log, (std::vector<std::string>{"current Item2", "begin", "complete Item2"}));
    EXPECT_NEAR(OffCentre(items[2]), 0.0f, 0.5f);

    // Gliding to where it already is ends in the first frame.
    log.clear();
    snap->ScrollToChild(items[2]);
    EXPECT_TRUE(snap->IsSnapping());
    Step();
    EXPECT_FALSE(snap->IsSnapping());
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "complete Item2"}));
}

TEST_F(CentreOnChild, ResizingTheViewAtRestKeepsTheCurrentItemCentred) {
    Build(5);
    snap->SnapToChild(items[3]);
    Step();
    RectTransform::Of(scroll->gameObject())->SetSizeDelta({1400, 300});
    Step(2);
    EXPECT_EQ(row->padding().left, 600);
    EXPECT_NEAR(OffCentre(items[3]), 0.0f, 0.5f);
    EXPECT_EQ(snap->CurrentObject(), items[3]);
}

} // namespace
