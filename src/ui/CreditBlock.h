// One block of the credits: a title and a body from "creditblock_title_<n>" / "creditblock_content_<n>".
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ILocalizedRefresh.h"

namespace Engine {
class Label;
}

namespace Plonkett::UI {

class CreditBlock : public Engine::Component, public ILocalizedRefresh {
public:
    Engine::Ref<Engine::Label> m_TitleText;
    Engine::Ref<Engine::Label> m_ContentText;

    int BlockIndex() const { return mBlockIndex; }
    /// Sets the index and refreshes the labels.
    void Init(int index);
    /// Both labels empty for an index below 0.
    void RefreshLabels();

    void OnEnable() override { RefreshLabels(); }
    void RefreshTexts() override { RefreshLabels(); }

private:
    int mBlockIndex = -1;
};

} // namespace Plonkett::UI
