// The credits screen: one block per "creditblock_title_<n>" of the language table, built once in
// index order, a link to the makers' web page and the way back to settings.
#pragma once
#include "engine/base/Vector2.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "ui/screens/ScreenAbstract.h"
#include <string>

namespace Engine {
class RectTransform;
}

namespace Plonkett::Screens {

class CreditsScreen : public ScreenAbstract {
public:
    CreditsScreen();
    Screens::ScreenType ScreenType() const override { return Screens::ScreenType::Credits; }

    /// Makes one block: an object carrying a CreditBlock.
    Engine::Prefab m_CreditBlockTemplate;
    /// Receives the blocks, laid out in `m_Columns` columns of `m_BlockSize` from the top.
    Engine::Ref<Engine::RectTransform> m_CreditBlockContainer;
    Engine::Vector2 m_BlockSize{760.0f, 200.0f};
    int m_Columns = 2;
    /// The makers' web page.
    std::string m_CopyrightUrl = "https://plonkett.example.org/";

    void Evt_BackButtonClick();
    void Evt_CopyrightClick();
    /// The blocks built (for the layout and tests).
    int BlockCount() const { return mBlockCount; }

    void Awake() override;
    /// The back key returns to settings once the in-transition has finished.
    bool ProcessInput() override;

private:
    int mBlockCount = 0;
};

} // namespace Plonkett::Screens
