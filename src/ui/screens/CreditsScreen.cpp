#include "ui/screens/CreditsScreen.h"
#include "audio/AudioIds.h"
#include "engine/input/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "ui/CreditBlock.h"
#include "ui/screens/ScreenController.h"

namespace Plonkett::Screens {

using Halverd::Localization::Localization;

CreditsScreen::CreditsScreen() {
    RegisterHandler("Evt_BackButtonClick", [this] { Evt_BackButtonClick(); });
    RegisterHandler("Evt_CopyrightClick", [this] { Evt_CopyrightClick(); });
}

void CreditsScreen::Awake() {
    Engine::RectTransform* container = m_CreditBlockContainer.get();
    if (!container || !m_CreditBlockTemplate) return;
    // A column count of zero or less becomes 1, which keeps the division and remainder below
    // valid.
    const int columns = m_Columns > 0 ? m_Columns : 1;
    // Titles must be numbered from 0 without gaps, as the first missing number ends the list.
    for (int n = 0; Localization::Contains("creditblock_title_" + std::to_string(n)); ++n) {
        Engine::GameObject* block = Engine::Instantiate(m_CreditBlockTemplate, container->gameObject());
        if (!block) break;
        const int column = n % columns, row = n / columns;
        // Centres the grid: with 2 columns of 400 by 100 blocks, left is -400, so block 3 (column
        // 1, row 1) lands at x 0, y -100.
        const float left = -m_BlockSize.x * static_cast<float>(columns) * 0.5f;
        Engine::RectTransform::Of(block)->Set(
            {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f},
            {left + m_BlockSize.x * static_cast<float>(column), -m_BlockSize.y * static_cast<float>(row)},
            m_BlockSize);
        if (auto* credit = block->GetComponent<UI::CreditBlock>()) credit->Init(n);
        ++mBlockCount;
    }
}

void CreditsScreen::Evt_BackButtonClick() {
    if (!AcceptingInput()) return;
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    if (ScreenController* c = Controller()) c->ShowScreen(Screens::ScreenType::Settings);
}

void CreditsScreen::Evt_CopyrightClick() {
    Engine::Application::OpenURL(m_CopyrightUrl);
}

bool CreditsScreen::ProcessInput() {
    if (BackKeyPressed()) Evt_BackButtonClick();
    return true;
}

} // namespace Plonkett::Screens
