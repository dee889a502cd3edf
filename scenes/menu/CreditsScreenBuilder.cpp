// The credits screen: the blocks of the language table in two columns, the makers' link and back.
#include "MainMenuScene.h"
#include "engine/render/Label.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "menu/MenuScreenParts.h"
#include "ui/CreditBlock.h"
#include "ui/screens/CreditsScreen.h"

namespace Plonkett::Scenes {

using namespace Engine;
using namespace Plonkett::Scenes::Menu;
using Plonkett::UI::MenuStyle;
namespace Screens = Plonkett::Screens;

namespace {

// One cell of the two-column grid. The card, the container and the size given to the screen all
// derive from it, so change it here only.
constexpr Vector2 BLOCK{700.0f, 240.0f};

GameObject* BuildCreditBlock(GameObject* parent) {
    GameObject* block = GameObject::Create("CreditBlock", parent);
    // Anchored to the parent's top centre with its own top left corner as pivot: at x = 0 a block
    // fills the right column, at x = -700 the left one.
    RectTransform::Of(block)->Set({0.5f, 1}, {0.5f, 1}, {0, 1}, {}, BLOCK);
    // The card is 30 narrower and 20 lower than its cell, which leaves gaps between blocks
    // although the cells touch.
    MenuStyle::Box(block, "Card", {}, BLOCK - Vector2{30, 20}, MenuStyle::Panel().WithAlpha(0.75f), 24.0f)
        ->m_RaycastTarget = false;
    auto* credit = block->AddComponent<UI::CreditBlock>();
    credit->m_TitleText = MenuStyle::Text(block, "Title", "", {0, BLOCK.y * 0.5f - 45.0f},
                                          {BLOCK.x - 60.0f, 60.0f}, 48.0f, MenuStyle::Gold());
    // Up to three lines of body text under the title.
    Label* content = MenuStyle::Text(block, "Content", "", {0, -28.0f}, {BLOCK.x - 60.0f, 165.0f},
                                     MenuStyle::BODY_SIZE * 0.92f, MenuStyle::Text());
    // Keeps short texts close under the title instead of floating in the middle of the box.
    content->m_VerticalAlignment = Label::VerticalAlignment::Top;
    credit->m_ContentText = content;
    return block;
}

} // namespace

GameObject* BuildCreditsScreen(GameObject* screens) {
    auto* screen = ScreenRoot<Screens::CreditsScreen>(screens, "CreditsScreen");
    GameObject* g = screen->gameObject();
    Heading(g, "credits_title");
    GameObject* container = GameObject::Create("CreditBlocks", g);
    // Pivoted at its top edge, 345 above the screen's centre. Three rows of 240 reach down to
    // -375, above the buttons centred at -445.
    RectTransform::Of(container)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0, 345.0f},
                                      {BLOCK.x * 2, BLOCK.y * 3});
    screen->m_CreditBlockContainer = RectTransform::Of(container);
    // The prefab holds the builder function and not a finished block, so no empty template appears
    // on the screen.
    screen->m_CreditBlockTemplate = Prefab{"CreditBlock", BuildCreditBlock};
    screen->m_BlockSize = BLOCK;
    const Vector2 wide{540.0f, MenuStyle::BUTTON_HEIGHT};
    // Two buttons 540 wide, centred 290 to either side, leave 40 between them.
    Button* back = ScreenButton(screen, g, "Back", "button_back", {-290.0f, -445.0f}, wide,
                                MenuStyle::Accent(), &Screens::CreditsScreen::Evt_BackButtonClick);
    ScreenButton(screen, g, "Copyright", "credits_copyright", {290.0f, -445.0f}, wide, MenuStyle::Panel(),
                 &Screens::CreditsScreen::Evt_CopyrightClick);
    screen->m_InitialFocus = back;
    return g;
}

} // namespace Plonkett::Scenes
