// A dialog with a focus scope owns the keyboard, pad and pointer while it shows: it opens on its default
// action, navigation and submit stay inside it, presses behind it reach nothing, and closing it gives the
// focus back to what held it before.
#include "engine/ui/FocusScope.h"
#include "UIFixture.h"
#include "engine/input/Input.h"

using namespace Engine;

namespace {

class FocusScopeTest : public Testing::UITest {
protected:
    int playClicks = 0, otherClicks = 0, closeClicks = 0, quitClicks = 0, innerClicks = 0;
    Button* play = nullptr;
    Button* other = nullptr;
    Button* close = nullptr;
    Button* quit = nullptr;
    GameObject* dialog = nullptr;
    FocusScope* scope = nullptr;

    void SetUp() override {
        UITest::SetUp();
        // The screen: two buttons on the left, uncovered by the dialog.
        play = CountingButton("Play", {-700, 200}, &playClicks);
        other = CountingButton("Other", {-700, -200}, &otherClicks);
        // The dialog: Close on the left, Quit (its default action) on the right.
        dialog = Rect("Dialog", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {800, 400})
                     ->gameObject();
        close = CountingButton("Close", {-200, 0}, &closeClicks, dialog);
        quit = CountingButton("Quit", {200, 0}, &quitClicks, dialog);
        scope = dialog->AddComponent<FocusScope>();
        scope->m_FirstSelected = quit;
        dialog->SetActive(false);
        Step();
        play->Select();
    }
    /// A second dialog over the first, with one button and no named default.
    GameObject* InnerDialog() {
        GameObject* inner =
            Rect("Inner", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 300}, {400, 200})
                ->gameObject();
        CountingButton("InnerOk", {}, &innerClicks, inner);
        inner->AddComponent<FocusScope>();
        Step();
        return inner;
    }
    void Submit() {
        events->QueueSubmit();
        Step();
    }
    Vector2 CentreOf(Button* b) const {
        auto c = Testing::ScreenCorners(RectTransform::Of(b->gameObject()));
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
};

TEST_F(FocusScopeTest, OpensOnItsDefaultActionAndClosingGivesTheFocusBack) {
    dialog->SetActive(true);
    Step();
    EXPECT_EQ(Selected(), "Quit");
    EXPECT_EQ(FocusScope::Top(), scope);
    dialog->SetActive(false);
    EXPECT_EQ(Selected(), "Play");
    EXPECT_EQ(FocusScope::Top(), nullptr);
}

TEST_F(FocusScopeTest, TabArrowsAndSubmitStayInsideTheOpenDialog) {
    dialog->SetActive(true);
    Step();
    std::vector<std::string> seen;
    for (MoveDirection d :
         {MoveDirection::Next, MoveDirection::Next, MoveDirection::Left, MoveDirection::Left,
          MoveDirection::Up, MoveDirection::Down, MoveDirection::Previous})
        Nav(d), seen.push_back(Selected());
    EXPECT_EQ(seen, (std::vector<std::string>{"Close", "Quit", "Close", "Close", "Close", "Close", "Quit"}));
    Submit();
    EXPECT_EQ(quitClicks, 1);
    EXPECT_EQ(playClicks + otherClicks, 0);
}

TEST_F(FocusScopeTest, AFocusLeftBehindTheDialogIsNeitherPressedNorMovedButCalledBack) {
    dialog->SetActive(true);
    Step();
    play->Select(); // something outside took the focus anyway
    Submit();
    EXPECT_EQ(playClicks, 0);
    Nav(MoveDirection::Down);
    EXPECT_EQ(Selected(), "Quit") << "the focus returns to the default action, not on to Other";
}

TEST_F(FocusScopeTest, PointerPressesBehindTheDialogReachNothing) {
    dialog->SetActive(true);
    Step();
    Tap(0, CentreOf(play));
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(Selected(), "Quit");
    Tap(0, CentreOf(close));
    EXPECT_EQ(closeClicks, 1);
    dialog->SetActive(false);
    Step();
    Tap(0, CentreOf(play));
    EXPECT_EQ(playClicks, 1);
}

TEST_F(FocusScopeTest, ADefaultThatCannotBePressedGivesWayToTheFirstButtonInReadingOrder) {
    quit->SetInteractable(false);
    dialog->SetActive(true);
    Step();
    EXPECT_EQ(Selected(), "Close");
}

TEST_F(FocusScopeTest, AFocusedButtonThatTurnsOffHandsTheFocusToTheDefault) {
    dialog->SetActive(true);
    Step();
    close->Select();
    close->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Selected(), "Quit");
}

TEST_F(FocusScopeTest, ADialogOverADialogReturnsTheFocusToTheOneBeneath) {
    dialog->SetActive(true);
    Step();
    close->Select();
    GameObject* inner = InnerDialog();
    Step();
    EXPECT_EQ(Selected(), "InnerOk") << "without a named default the first button is taken";
    Nav(MoveDirection::Next);
    EXPECT_EQ(Selected(), "InnerOk") << "the dialog beneath is out of reach";
    inner->SetActive(false);
    EXPECT_EQ(Selected(), "Close");
}

TEST_F(FocusScopeTest, AFocusThatMovedOnIsNotTakenBackWhenTheDialogCloses) {
    dialog->SetActive(true);
    Step();
    dialog->SetActive(false);
    EXPECT_EQ(Selected(), "Play");
    other->Select();
    dialog->SetActive(true);
    Step();
    other->gameObject()->SetActive(false); // what held the focus is gone by the time the dialog closes
    dialog->SetActive(false);
    EXPECT_EQ(Selected(), "none");
}

TEST_F(FocusScopeTest, AScopeThatWaitsSelectsOnlyWhenToldAndOnlyWhenOnTop) {
    scope->m_SelectOnEnable = false;
    dialog->SetActive(true);
    Step();
    EXPECT_EQ(Selected(), "Play");
    GameObject* inner = InnerDialog();
    scope->SelectFirst(); // a page under a dialog does not take the focus from it
    EXPECT_EQ(Selected(), "InnerOk");
    inner->SetActive(false);
    scope->SelectFirst();
    EXPECT_EQ(Selected(), "Quit");
}

TEST_F(FocusScopeTest, AltEnterDoesNotPressTheFocusedButtonButEnterDoes) {
    Input::InjectKey(KeyCode::LeftAlt, true);
    Step();
    Input::InjectKey(KeyCode::Return, true);
    Step();
    EXPECT_EQ(playClicks, 0);
    Input::InjectKey(KeyCode::Return, false);
    Input::InjectKey(KeyCode::LeftAlt, false);
    Step();
    Input::InjectKey(KeyCode::Return, true);
    Step();
    EXPECT_EQ(playClicks, 1);
}

} // namespace
