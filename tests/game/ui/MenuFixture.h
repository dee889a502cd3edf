// The real "MainMenu" scene on a fresh profile, driven through injected touches and keys, frame by frame.
#pragma once
#include "../../engine/ui/UIFixture.h"
#include "SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakePrivacyLink.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/persistence/StatsFixture.h"
#include "localization/Localization.h"
#include "ui/screens/ScreenController.h"
#include "util/EventManager.h"
#include <functional>
#include <string>

namespace Testing {

// Runs the registered main menu scene with fake remote configuration and privacy link services,
// and lets tests act on it by object path. The constructor resets the event manager, fixes the
// screen at 1920 by 1080 and installs the fakes before any scene is loaded. A test then calls
// OpenMenu, acts through Tap and Key, and looks through Text, Shown and Interactable. The looking
// helpers turn a missing object into false or a marker text, so it shows up as a failed
// expectation.
class MenuTest : public StatsTest {
protected:
    Engine::Doubles::FakePrivacyLink* privacy = nullptr;

    MenuTest() {
        ::Utils::EventManager::Reset();
        Plonkett::Scenes::RegisterAll();
        Engine::Screen::SetHeadlessResolution(1920, 1080);
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
        auto fake = std::make_unique<Engine::Doubles::FakePrivacyLink>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. The
        // services own the fake from then on, so the pointer is only borrowed and must not be used
        // after they are reset.
        privacy = fake.get();
        Engine::Services::SetPrivacyLink(std::move(fake));
    }
    void TearDown() override {
        // The engine is torn down while localization, events and services are still in place; the
        // static state is reset only afterwards.
        EngineTest::TearDown();
        Halverd::Localization::Localization::ResetState();
        ::Utils::EventManager::Reset();
        Engine::Services::Reset();
    }

    /// Loads the menu and waits until level select takes input.
    void OpenMenu() {
        Engine::SceneManager::LoadScene("MainMenu");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(WaitForScreen(Plonkett::Screens::ScreenType::LevelSelect));
    }
    bool WaitForScreen(Plonkett::Screens::ScreenType type) {
        return runtime.RunUntil(
            [type] {
                auto* c = Plonkett::Screens::ScreenController::Instance();
                // Both the controller and its current screen can be null, the latter while one
                // screen hands over to the next, so each is tested on every poll.
                auto* s = c ? c->CurrentScreen() : nullptr;
                return s && s->ScreenType() == type && s->AcceptingInput();
            },
            600);
    }
    static Plonkett::Screens::ScreenAbstract* Current() {
        // There is no null check on the controller here, so call this only once the menu is open;
        // the result itself is null during a hand-over.
        return Plonkett::Screens::ScreenController::Instance()->CurrentScreen();
    }
    /// The object at this path under the menu's screens ("LevelSelectScreen/Play").
    static Engine::GameObject* Find(const std::string& path) {
        Engine::Scene* menu = Engine::SceneManager::GetSceneByName("MainMenu");
        return menu ? menu->Find("MainMenu/Canvas/Screens/" + path) : nullptr;
    }
    static std::string Text(const std::string& path) {
        Engine::GameObject* g = Find(path);
        auto* label = g ? g->GetComponent<Engine::Label>() : nullptr;
        return label ? label->text() : "<missing " + path + ">";
    }
    /// A finger down and up at the centre of the object's rectangle.
    void Tap(const std::string& path) {
        Engine::GameObject* g = Find(path);
        ASSERT_NE(g, nullptr) << path;
        auto c = ScreenCorners(Engine::RectTransform::Of(g));
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        Engine::Vector2 p{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        Engine::Input::InjectTouchDown(0, p);
        // The frame in between lets the interface see the finger down before it sees it lifted.
        Step();
        Engine::Input::InjectTouchUp(0, p);
        Step();
    }
    void Key(Engine::KeyCode key) {
        Engine::Input::InjectKey(key, true);
        Step();
        Engine::Input::InjectKey(key, false);
        Step();
    }
    bool Interactable(const std::string& path) {
        Engine::GameObject* g = Find(path);
        auto* b = g ? g->GetComponent<Engine::Button>() : nullptr;
        // False stands for a missing object, one without a button and a button that is disabled
        // alike.
        return b && b->IsInteractable();
    }
    static bool Shown(const std::string& path) {
        Engine::GameObject* g = Find(path);
        // A hidden parent also counts as not shown, even if the object itself is active.
        return g && g->activeInHierarchy();
    }
};

} // namespace Testing
