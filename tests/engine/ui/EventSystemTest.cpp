/*
 * Feeds pointers, touches, mouse buttons, the wheel and keys into the event system and checks
 * which components hear of them, in what order, and what state and tint the buttons end in. Input
 * enters through the fixture's helpers, through the Queue calls on the event system, or through
 * the platform's Input injectors; queued and injected input is acted on by a following Step. Small
 * recording components write down what reaches them, while buttons raise an int that the test
 * owns. Scenes are built and stepped before input is sent, except where a handler list is executed
 * directly.
 */
#include "UIFixture.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"

using namespace Engine;

namespace {

/// Records the pointer events it receives as "Kind:id".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IScrollHandler {
public:
    // In order of arrival. Tests compare the whole vector, so an extra, missing or swapped event
    // fails them.
    std::vector<std::string> log;
    Vector2 lastScroll;
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
    void OnScroll(PointerEventData& e) override {
        Note("Scroll", e);
        // Kept apart because a log entry holds only the kind and the pointer id, not the amount
        // scrolled.
        lastScroll = e.scrollDelta;
    }

private:
    // The id is part of the entry so that pointers used side by side can be told apart: pointer 3
    // going down gives "Down:3", the left mouse button "Down:-1".
    void Note(const char* kind, const PointerEventData& e) {
        log.push_back(std::string(kind) + ":" + std::to_string(e.pointerId));
    }
};

/// The touch-zone pattern: a full-screen rectangle that takes pointer-downs and sorts them by the side
/// of the rectangle they fall on.
class ZoneProbe : public Component, public IPointerDownHandler {
public:
    std::vector<std::pair<int, float>> downs; // pointer id, local x
    void OnPointerDown(PointerEventData& e) override {
        Vector2 local;
        // Uses the camera of the press, so the same code serves canvases with and without a
        // camera. Local x counts from the pivot: with the pivot in the middle, the left half is
        // negative and the right half positive.
        RectTransform::Of(gameObject())->ScreenPointToLocalPoint(e.position, e.pressEventCamera, local);
        downs.push_back({e.pointerId, local.x});
    }
};

using UIEvents = Testing::UITest;
using Testing::Centre;
using Strings = std::vector<std::string>;

// One press and release, with the number of clicks each of the two buttons must have counted
// afterwards.
struct ClickCase {
    const char* what;
    Vector2 down, up;
    int clicksA, clicksB;
};

class Clicks : public Testing::UITest, public ::testing::WithParamInterface<ClickCase> {};

// Both buttons are present in each case, so a release on the wrong one is seen to click neither.
// The first case lets go about 22 px from the press but still on A: a click needs the same button,
// not the same spot.
TEST_P(Clicks, ClickNeedsDownAndUpOnTheSameButton) {
    const ClickCase& c = GetParam();
    int a = 0, b = 0;
    CountingButton("A", {-300, 0}, &a);
    CountingButton("B", {300, 0}, &b);
    Step();
    Down(0, c.down);
    Up(0, c.up);
    EXPECT_EQ(a, c.clicksA) << c.what;
    EXPECT_EQ(b, c.clicksB) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Clicks,
    ::testing::Values(ClickCase{"down and up on A", Centre({-300, 0}), Centre({-280, 10}), 1, 0},
                      ClickCase{"down on A, up on B", Centre({-300, 0}), Centre({300, 0}), 0, 0},
                      ClickCase{"down on A, up outside", Centre({-300, 0}), Centre({0, 400}), 0, 0},
                      ClickCase{"down outside, up on B", Centre({0, 400}), Centre({300, 0}), 0, 0}));

TEST_F(UIEvents, ReleaseReachesThePressedObjectWhereverThePointerIs) {
    auto* probe = Box("p", {}, {100, 100})->gameObject()->AddComponent<Probe>();
    Step();
    Down(3, Centre());
    // The release brings a new position with it, so this one call also delivers BeginDrag and
    // Drag, and they come before the Up.
    Up(3, {5, 5});
    // The move out turned the press into a drag: release and end of drag, no click.
    EXPECT_EQ(probe->log, (Strings{"Down:3", "BeginDrag:3", "Drag:3", "Up:3", "EndDrag:3"}));
}

TEST_F(UIEvents, InteractableOffStopsClicksAndShowsTheDisabledTint) {
    int clicks = 0;
    Button* b = CountingButton("b", {}, &clicks);
    b->SetInteractable(false);
    Step();
    Tap(MOUSE_LEFT_ID, Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(b->targetGraphic()->tint(), b->m_Colors.disabledColor);
    // No separate Step before the tap: the change must count by the time the next press is
    // handled.
    b->SetInteractable(true);
    Tap(MOUSE_LEFT_ID, Centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEvents, HoverAndPressedTintsAndOnlyTheLeftMouseButtonClicks) {
    int clicks = 0;
    Button* b = CountingButton("b", {}, &clicks);
    Step();
    Move(MOUSE_LEFT_ID, Centre());
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Highlighted);
    // Compared exactly, so a fade still under way here would fail the test.
    EXPECT_EQ(b->targetGraphic()->tint(), b->m_Colors.highlightedColor);
    Move(MOUSE_LEFT_ID, {5, 5});
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Normal);
    Down(MOUSE_LEFT_ID, Centre());
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(b->targetGraphic()->tint(), b->m_Colors.pressedColor);
    Up(MOUSE_LEFT_ID, Centre());
    EXPECT_EQ(clicks, 1);
    // Click events for the right and middle buttons do reach a plain handler, as the next test
    // shows, so it is Button itself that ignores them.
    Tap(MOUSE_RIGHT_ID, Centre());
    Tap(MOUSE_MIDDLE_ID, Centre());
    EXPECT_EQ(clicks, 1);
}

// Touches in these tests have ids from 0 up, so the negative mouse ids cannot clash with them.
TEST_F(UIEvents, MouseButtonsArePointersMinusOneToMinusThree) {
    auto* probe = Box("p", {}, {100, 100})->gameObject()->AddComponent<Probe>();
    Step();
    for (int id : {MOUSE_LEFT_ID, MOUSE_RIGHT_ID, MOUSE_MIDDLE_ID}) {
        Tap(id, Centre());
    }
    EXPECT_EQ(probe->log, (Strings{"Down:-1", "Up:-1", "Click:-1", "Down:-2", "Up:-2", "Click:-2", "Down:-3",
                                   "Up:-3", "Click:-3"}));
}

TEST_F(UIEvents, DragStartsOnlyPastTheThreshold) {
    // Large enough that the pointer stays over the box in all the moves below.
    auto* probe = Box("p", {}, {400, 400})->gameObject()->AddComponent<Probe>();
    events->m_DragThreshold = 10;
    Step();
    Down(0, Centre());
    Move(0, Centre({6, 6})); // 8.5 px: below the threshold
    Up(0, Centre({6, 6}));
    EXPECT_EQ(probe->log, (Strings{"Down:0", "Up:0", "Click:0"}));

    probe->log.clear();
    Down(0, Centre());
    // The root of 64 + 36 is 10, the threshold itself: reaching it is enough to begin the drag.
    Move(0, Centre({8, 6})); // exactly 10 px
    Move(0, Centre({30, 6}));
    Up(0, Centre({30, 6}));
    // Two moves give two Drags but one BeginDrag, and the Up adds no Drag because the position did
    // not change. The click survives the drag: the same object takes both the press and the drag,
    // and the release is still over it.
    EXPECT_EQ(probe->log,
              (Strings{"Down:0", "BeginDrag:0", "Drag:0", "Drag:0", "Up:0", "Click:0", "EndDrag:0"}));
}

TEST_F(UIEvents, DragOfAParentEndsTheClickOfTheChild) {
    auto* parentProbe = Box("list", {}, {600, 600})->gameObject()->AddComponent<Probe>();
    int clicks = 0;
    CountingButton("item", {}, &clicks, parentProbe->gameObject());
    Step();
    Down(0, Centre());
    Move(0, Centre({50, 0}));
    // Released back over the button, so by position alone this would be a click; the drag taken by
    // the parent is what rules it out. The jump back from 50 px also counts as a move, which gives
    // the second Drag.
    Up(0, Centre({0, 0}));
    // The list scrolled: the button under the finger must not also fire.
    EXPECT_EQ(clicks, 0);
    // No Down, Up or Click here: the button takes the press, and only the drag, which it does not
    // handle, climbs to the list.
    EXPECT_EQ(parentProbe->log, (Strings{"BeginDrag:0", "Drag:0", "Drag:0", "EndDrag:0"}));
}

TEST_F(UIEvents, TopmostElementTakesThePointerAcrossCanvasesAndSiblings) {
    int under = 0, over = 0, top = 0;
    CountingButton("under", {}, &under);
    CountingButton("over", {}, &over); // later sibling draws on top
    auto* topCanvas = GameObject::Create("TopCanvas")->AddComponent<Canvas>();
    topCanvas->m_SortingOrder = 10;
    Step();
    // The top canvas is still empty, so its higher order blocks nothing and the tap goes to the
    // later sibling.
    Tap(0, Centre());
    EXPECT_EQ((std::vector<int>{under, over}), (std::vector<int>{0, 1}));
    Button* t = CountingButton("top", {}, &top, topCanvas->gameObject());
    Step();
    Tap(0, Centre());
    EXPECT_EQ((std::vector<int>{under, over, top}), (std::vector<int>{0, 1, 1}));
    // A graphic that is no raycast target lets the pointer through.
    t->targetGraphic()->m_RaycastTarget = false;
    // The tap falls to "over", the next one down, and not to "under", which stays hidden beneath
    // it.
    Tap(0, Centre());
    EXPECT_EQ(over, 2);
}

TEST_F(UIEvents, BlockingCanvasGroupStopsClicksBeneath) {
    int clicks = 0;
    CountingButton("b", {}, &clicks);
    auto* overlayCanvas = GameObject::Create("Overlay")->AddComponent<Canvas>();
    overlayCanvas->m_SortingOrder = 1;
    Image* shield = FullScreen("shield", overlayCanvas->gameObject());
    // Being invisible does not let pointers through: a clear image is still hit, and here only the
    // group's flag decides.
    shield->SetColor(Color::clear());
    auto* group = shield->gameObject()->AddComponent<CanvasGroup>();
    Step();
    Tap(0, Centre());
    EXPECT_EQ(clicks, 0);
    group->m_BlocksRaycasts = false;
    Tap(0, Centre());
    EXPECT_EQ(clicks, 1);
}

// The button sits under two nested groups, and a single one that forbids interaction is enough to
// disable it.
TEST_F(UIEvents, StrictestGroupWins) {
    int clicks = 0;
    auto* outer = Rect("outer", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = Rect("inner", outer->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    Button* b = CountingButton("b", {}, &clicks, inner->gameObject());
    // The inner group allows interaction but the outer does not.
    outerGroup->m_Interactable = false;
    Step();
    Tap(0, Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(b->targetGraphic()->tint(), b->m_Colors.disabledColor);
    // Ignoring parent groups lifts the outer restriction.
    innerGroup->m_IgnoreParentGroups = true;
    Step();
    Tap(0, Centre());
    EXPECT_EQ(clicks, 1);
    // The tap also selected the button, so it comes to rest in Selected and not in Normal.
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Selected);
    EXPECT_EQ(b->targetGraphic()->tint(), b->m_Colors.selectedColor);
}

TEST_F(UIEvents, TouchZoneSplitsAFullScreenRectangleByLocalX) {
    // Scaled canvas on a phone-sized screen: the split is still the middle of the screen.
    canvasObject->AddComponent<CanvasScaler>()->m_MatchWidthOrHeight = 1.0f;
    // Set before the Step that the input follows. Half of 2340 puts the split at x = 1170.
    ui().SetScreenSize({2340, 1080});
    Image* zone = FullScreen("TouchZones");
    zone->SetColor(Color::clear());
    auto* probe = zone->gameObject()->AddComponent<ZoneProbe>();
    Step();
    Down(0, {100, 500});
    Down(1, {2200, 300});
    // One pixel left of the middle, so the smallest whole-pixel offset must already fall on the
    // negative side.
    Down(MOUSE_LEFT_ID, {1169, 900});
    ASSERT_EQ(probe->downs.size(), 3u);
    EXPECT_EQ(probe->downs[0].first, 0);
    EXPECT_LT(probe->downs[0].second, 0.0f);
    // 100 - 1170 = -1070 local units for as many pixels, so the canvas scale has to come out as 1
    // on this screen.
    EXPECT_NEAR(probe->downs[0].second, 100.0f - 1170.0f, 1e-3f);
    EXPECT_GT(probe->downs[1].second, 0.0f);
    EXPECT_EQ(probe->downs[2].first, MOUSE_LEFT_ID);
    EXPECT_LT(probe->downs[2].second, 0.0f);
}

TEST_F(UIEvents, PlatformTouchesReachTheUserInterface) {
    Image* zone = FullScreen("TouchZones");
    auto* probe = zone->gameObject()->AddComponent<ZoneProbe>();
    Step();
    // Goes in by the platform's route, not the event system's queue; the touch id must arrive
    // unchanged as the pointer id.
    Input::InjectTouchDown(0, {100, 100});
    Step();
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_EQ(probe->downs[0].first, 0);
    EXPECT_LT(probe->downs[0].second, 0.0f);
}

TEST_F(UIEvents, PlatformMouseClickAndKeysDriveButtons) {
    int clicks = 0;
    Button* b = CountingButton("b", {}, &clicks);
    Step();
    Input::InjectMouseMove(Centre());
    // Press and release get a frame each, as they would from a real mouse.
    Input::InjectMouseButton(0, true);
    Step();
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), b->gameObject());
    // Only the key going down is injected, so submit acts on the press. It reaches the button
    // because the mouse click before it left that button selected.
    Input::InjectKey(KeyCode::Return, true);
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIEvents, WheelBubblesToTheNearestScrollHandler) {
    auto* probe = Box("list", {}, {600, 600})->gameObject()->AddComponent<Probe>();
    Box("item", {}, {100, 100}, probe->gameObject());
    Step();
    events->QueueWheel(Centre(), {0, -2});
    Step();
    // The item has no scroll handler, so the event climbs to the list. A wheel event carries the
    // left mouse button's id, -1.
    EXPECT_EQ(probe->log, (Strings{"Scroll:-1"}));
    EXPECT_EQ(probe->lastScroll, (Vector2{0, -2}));
}

TEST_F(UIEvents, ButtonDestroyedByItsClickHandlerTakesNoMoreClicks) {
    int clicks = 0;
    Button* b = CountingButton("b", {}, &clicks);
    // Destroy is deferred, so the object still exists when the second tap of the frame is handled;
    // the pending destroy alone must shut it out.
    b->onClick += [b] { Object::Destroy(b->gameObject()); };
    Step();
    // Two taps in the same frame: the button is already on its way out for the second.
    events->QueuePointerDown(0, Centre());
    events->QueuePointerUp(0, Centre());
    events->QueuePointerDown(0, Centre());
    events->QueuePointerUp(0, Centre());
    Step();
    EXPECT_EQ(clicks, 1);
    // By now the destroy has been carried out, so b must not be used from here on.
    Tap(0, Centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEvents, HandlerSwitchingTheEventSystemOffMidPressIsSafe) {
    int clicks = 0;
    Button* b = CountingButton("b", {}, &clicks);
    auto* probe = Box("list", {0, 300}, {400, 200})->gameObject()->AddComponent<Probe>();
    b->onClick += [this] { events->gameObject()->SetActive(false); };
    Step();
    // A second finger is down on the list when the click turns the event system off.
    events->QueuePointerDown(1, Centre({0, 300}));
    events->QueuePointerDown(0, Centre());
    events->QueuePointerUp(0, Centre());
    // A move of 50 px would normally begin a drag on the list. It is queued behind the click that
    // turns the system off, so no BeginDrag may appear.
    events->QueuePointerMove(1, Centre({50, 300}));
    Step();
    EXPECT_EQ(clicks, 1);
    // The list's press was released when the system went off, and nothing more arrived.
    EXPECT_EQ(probe->log, (Strings{"Down:1", "Up:1"}));
    events->gameObject()->SetActive(true);
    // The click handler turns the system off again during this tap, so the test ends with it
    // inactive.
    Tap(0, Centre());
    EXPECT_EQ(clicks, 2);
}

// Offers a handler under a string name. It is registered in the constructor, so it can be bound as
// soon as AddComponent returns; the lambda captures this and must not be called after the
// component is gone.
class Named : public Component {
public:
    int calls = 0;
    Named() {
        RegisterHandler("Evt_PlayClick", [this] { ++calls; });
    }
};

TEST_F(UIEvents, ButtonCallsANamedHandlerBoundInTheScene) {
    int clicks = 0;
    Button* b = CountingButton("b", {}, &clicks);
    GameObject* screen = GameObject::Create("Screen");
    auto* target = screen->AddComponent<Named>();
    b->AddHandlerBinding(screen, "Evt_PlayClick");
    Step();
    Tap(0, Centre());
    EXPECT_EQ(target->calls, 1);
    // The binding now names a destroyed object. The next tap must pass over it and still run the
    // button's own listener, which brings clicks to 2; target may no longer be read.
    GameObject::DestroyImmediate(screen);
    Tap(0, Centre());
    EXPECT_EQ(clicks, 2);
}

class Navigation : public Testing::UITest {
protected:
    // Members and not locals of SetUp, because the buttons go on writing to these counters during
    // the test. Both arrays share one index: clicks[2] belongs to buttons[2].
    int clicks[4] = {};
    Button* buttons[4] = {};
    void SetUp() override {
        UITest::SetUp();
        // A row of three and one button below the middle one.
        buttons[0] = CountingButton("left", {-400, 0}, &clicks[0]);
        buttons[1] = CountingButton("middle", {0, 0}, &clicks[1]);
        buttons[2] = CountingButton("right", {400, 0}, &clicks[2]);
        buttons[3] = CountingButton("below", {0, -400}, &clicks[3]);
        Step();
    }
};

TEST_F(Navigation, ArrowKeysMoveToTheNeighbourInThatDirection) {
    events->m_FirstSelected = buttons[0]->gameObject();
    Nav(MoveDirection::Right); // nothing selected: the first selected object is chosen
    std::vector<std::string> seen{Selected()};
    // The third Right finds nothing further and leaves "right" selected. A neighbour need not be
    // straight in line: Down from "right" reaches "below", and Left from "below" reaches "left".
    // Up from "below" prefers "middle", directly above it, to the two at the sides.
    for (MoveDirection d :
         {MoveDirection::Right, MoveDirection::Right, MoveDirection::Right, MoveDirection::Down,
          MoveDirection::Up, MoveDirection::Left, MoveDirection::Down, MoveDirection::Left}) {
        Nav(d);
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "middle", "right", "right", "below", "middle", "left",
                                              "below", "left"}));
}

TEST_F(Navigation, SkipsNonInteractableAndSubmitClicksTheSelected) {
    buttons[1]->SetInteractable(false);
    buttons[0]->Select();
    Nav(MoveDirection::Right);
    EXPECT_EQ(Selected(), "right");
    // Submit has no position: it goes to whatever is selected, here the button that navigation
    // reached by passing over the middle one.
    events->QueueSubmit();
    Step();
    EXPECT_EQ(clicks[2], 1);
    EXPECT_EQ(buttons[2]->currentSelectionState(), SelectionState::Selected);
}

TEST_F(Navigation, HorizontalModeIgnoresUpAndDownAndExplicitTargetsWin) {
    buttons[1]->Select();
    // The full name is needed, since the fixture is called Navigation too and hides the engine's
    // type inside these tests.
    buttons[1]->m_Navigation.mode = Engine::Navigation::Mode::Horizontal;
    Nav(MoveDirection::Down);
    EXPECT_EQ(Selected(), "middle");
    buttons[1]->m_Navigation.mode = Engine::Navigation::Mode::Explicit;
    // A button does lie to the right, so landing on "below" shows that the explicit target
    // replaces the search by position.
    buttons[1]->m_Navigation.selectOnRight = buttons[3];
    Nav(MoveDirection::Right);
    EXPECT_EQ(Selected(), "below");
}

TEST_F(Navigation, PressingEmptySpaceClearsTheSelection) {
    buttons[0]->Select();
    // No button lies here. The press alone clears the selection, and the button that had it must
    // drop its selected look.
    Tap(0, {10, 10});
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(buttons[0]->currentSelectionState(), SelectionState::Normal);
}

} // namespace

namespace {

TEST_F(UIEvents, CameraCanvasTakesPointersThroughItsCamera) {
    GameObject* camObject = GameObject::Create("UICamera");
    camObject->transform().SetPosition({3, 2, -10});
    auto* cam = camObject->AddComponent<Camera>();
    canvas->m_RenderMode = RenderMode::ScreenSpaceCamera;
    canvas->m_WorldCamera = cam;
    // The points pressed below are taken from the camera's own rectangle, so they are sure to lie
    // within its view.
    Engine::Rect px = cam->pixelRect();
    Image* zone = FullScreen("TouchZones");
    auto* probe = zone->gameObject()->AddComponent<ZoneProbe>();
    int clicks = 0;
    CountingButton("b", {}, &clicks);
    Step();
    Tap(0, px.center());
    EXPECT_EQ(clicks, 1);
    Down(1, {px.x + 5.0f, px.center().y});
    Down(2, {px.xMax() - 5.0f, px.center().y});
    // Three presses but two entries: pointer 0 went to the button, which lies over the zone.
    ASSERT_EQ(probe->downs.size(), 2u);
    EXPECT_LT(probe->downs[0].second, 0.0f);
    EXPECT_GT(probe->downs[1].second, 0.0f);
    // Pointer 1 has not been released, so its data can still be asked for.
    EXPECT_EQ(events->GetPointer(1)->pressEventCamera, cam);
}

} // namespace

namespace {

TEST_F(UIEvents, NestedCanvasOverridingSortingRisesAboveOtherCanvases) {
    int popupClicks = 0, barClicks = 0;
    auto* bar = GameObject::Create("Bar")->AddComponent<Canvas>();
    bar->m_SortingOrder = 5;
    CountingButton("barButton", {}, &barClicks, bar->gameObject());
    // A popup inside the base canvas: without its own sorting it sits under the bar.
    auto* popupRect = Rect("Popup", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* popup = popupRect->gameObject()->AddComponent<Canvas>();
    CountingButton("popupButton", {}, &popupClicks, popup->gameObject());
    Step();
    Tap(0, Centre());
    EXPECT_EQ((std::vector<int>{popupClicks, barClicks}), (std::vector<int>{0, 1}));
    // With its own sorting, 10 beats the bar's 5, although the canvas that the popup sits in still
    // lies below the bar. The bar's count stays at 1.
    popup->m_OverrideSorting = true;
    popup->m_SortingOrder = 10;
    Step();
    Tap(0, Centre());
    EXPECT_EQ((std::vector<int>{popupClicks, barClicks}), (std::vector<int>{1, 1}));
}

TEST_F(UIEvents, TintFadesOverTheFadeDurationInUnscaledTime) {
    int clicks = 0;
    Button* b = CountingButton("b", {}, &clicks);
    b->m_Colors.fadeDuration = 0.1f;
    // Black, so that the red channel falls from 1 to 0 and reads directly as the part of the fade
    // still to go.
    b->m_Colors.pressedColor = {0, 0, 0, 1};
    // Scaled time stands still from here, so a fade that ran on it would never advance.
    Time::SetTimeScale(0.0f);
    Step();
    // Queued directly, so that the frames the fade has run are exactly those stepped below.
    events->QueuePointerDown(0, Centre());
    Step(3); // the fade starts in the frame of the press: 3 frames of 1/60 s are half of it
    EXPECT_NEAR(b->targetGraphic()->tint().r, 0.5f, 0.02f);
    // Nine frames in all, 0.15 s against a fade of 0.1 s: past its end the tint must rest exactly
    // on the target.
    Step(6);
    EXPECT_EQ(b->targetGraphic()->tint(), b->m_Colors.pressedColor);
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

} // namespace

namespace {
/// Counts the scrolls it gets and can remove a sibling when it gets one.
class Counter : public Component, public IScrollHandler {
public:
    int index = 0;
    // Shared by all counters and owned by the test; it must be set before a scroll arrives, as
    // OnScroll writes through it unchecked.
    std::vector<int>* order = nullptr;
    Component* removeOnScroll = nullptr;
    void OnScroll(PointerEventData&) override {
        order->push_back(index);
        if (removeOnScroll) Destroy(removeOnScroll);
    }
};
} // namespace

// More handlers on one object than fit the inline list: all get the event in component order, and one
// removed or disabled by an earlier handler is skipped, whichever list holds it.
TEST_F(UIEvents, EveryHandlerOfAnObjectGetsTheEventInOrder) {
    GameObject* go = GameObject::Create("Many");
    std::vector<int> order;
    std::vector<Counter*> counters;
    for (int i = 0; i < 12; ++i) {
        Counter* c = go->AddComponent<Counter>();
        c->index = i;
        c->order = &order;
        counters.push_back(c);
    }
    // Counter 10 is still a live handler when the event sets out and is destroyed by counter 1 on
    // the way, while counter 3 is disabled beforehand. Of the 12, ten are left, without 3 and 10.
    counters[1]->removeOnScroll = counters[10];
    counters[3]->SetEnabled(false);
    PointerEventData data;
    EXPECT_TRUE(ExecuteEvents::Execute<IScrollHandler>(go, [&](auto& h) { h.OnScroll(data); }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 11}));
}
