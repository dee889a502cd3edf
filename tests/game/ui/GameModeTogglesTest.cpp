// The mode toggles follow AppLogic's game mode while enabled: the colour of an image, and which objects
// show; an object in both lists ends up shown.
#include "engine/platform/Services.h"
#include "engine/platform/doubles/FakeRemoteConfig.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/persistence/StatsFixture.h"
#include "persistence/AppLogic.h"
#include "ui/GameModeColorToggle.h"
#include "ui/GameModeVisibilityToggle.h"

namespace {

using Plonkett::AppLogic;
using Plonkett::Game::GameMode;

// Supplies a real AppLogic, whose mode changes drive the toggles, with a fake remote config behind
// it. The stats base class gives each test a fresh store, so a mode kept from another test cannot
// leak in.
class GameModeToggles : public Testing::StatsTest {
protected:
    GameModeToggles() {
        // Installed before AppLogic is added, so the component starts with the fake already in
        // place.
        Engine::Services::SetRemoteConfig(std::make_unique<Engine::Doubles::FakeRemoteConfig>());
        app = Engine::GameObject::Create("AppLogic")->AddComponent<AppLogic>();
    }
    // Runs before the base destructors, so the services are reset while the rest of the fixture
    // still exists.
    ~GameModeToggles() override { Engine::Services::Reset(); }
    AppLogic* app = nullptr;
};

TEST_F(GameModeToggles, VisibilityFollowsTheModeAndSharedObjectsStayShown) {
    Engine::GameObject *single, *versus, *both;
    {
        Engine::BuildScope scope;
        Engine::GameObject* root = Engine::GameObject::Create("Toggle");
        single = Engine::GameObject::Create("Single", root);
        versus = Engine::GameObject::Create("Versus", root);
        both = Engine::GameObject::Create("Both", root);
        auto* toggle = root->AddComponent<Plonkett::UI::GameModeVisibilityToggle>();
        // The shared object is in both lists, so each mode has one list that hides it and one that
        // shows it. Showing has to win in either mode; a toggle that hid last would leave it off.
        toggle->m_SinglePlayerItems = {single, both};
        toggle->m_LeftVsRightPlayerItems = {versus, both};
    }
    Step();
    EXPECT_TRUE(single->activeSelf());
    EXPECT_FALSE(versus->activeSelf());
    EXPECT_TRUE(both->activeSelf());
    // No Step follows the mode changes, so the toggle has to react within the call itself.
    app->SetCurrentGameMode(GameMode::LeftVsRight);
    EXPECT_FALSE(single->activeSelf());
    EXPECT_TRUE(versus->activeSelf());
    EXPECT_TRUE(both->activeSelf());
    // Going back swaps which list is hidden, which catches a toggle that merely handles the lists
    // in a fixed order.
    app->SetCurrentGameMode(GameMode::SinglePlayer);
    EXPECT_TRUE(single->activeSelf());
    EXPECT_FALSE(versus->activeSelf());
    EXPECT_TRUE(both->activeSelf());
}

// A colour left unset takes the image's own; a disabled toggle no longer follows the mode.
TEST_F(GameModeToggles, ColourFollowsTheModeWhileEnabled) {
    const Engine::Color own = Engine::Color::FromRGB(0x123456);
    const Engine::Color versus = Engine::Color::FromRGB(0xFF0000);
    Engine::Image* image = nullptr;
    Plonkett::UI::GameModeColorToggle* toggle = nullptr;
    {
        Engine::BuildScope scope;
        Engine::GameObject* g = Engine::GameObject::Create("Dot");
        image = g->AddComponent<Engine::Image>();
        // Set before the toggle is added, so this is the colour it finds on the image. Only the
        // versus colour is assigned below; the single player one stays unset.
        image->SetColor(own);
        toggle = g->AddComponent<Plonkett::UI::GameModeColorToggle>();
        toggle->m_LeftRightPlayerColor = versus;
    }
    Step();
    EXPECT_EQ(image->color(), own);
    app->SetCurrentGameMode(GameMode::LeftVsRight);
    EXPECT_EQ(image->color(), versus);
    toggle->SetEnabled(false);
    // The mode changes while the toggle is off, so the image stays red although single player is
    // now current.
    app->SetCurrentGameMode(GameMode::SinglePlayer);
    EXPECT_EQ(image->color(), versus);
    // Enabling applies the current mode at once, without another mode change. The image is red at
    // this moment, so getting 0x123456 back shows that the toggle remembered the first colour and
    // did not take the one now on the image.
    toggle->SetEnabled(true);
    EXPECT_EQ(image->color(), own);
}

} // namespace
