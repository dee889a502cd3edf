// The number of extra lives held; a change rolls the old digit out and the new one in ("ScrollUp" for
// more, "ScrollDown" for fewer). It follows the "nol" stat while enabled and re-reads it on enable.
#pragma once
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class Label;
} // namespace Engine

namespace Plonkett::UI {

class ExtraLifeAnimatedCount : public Engine::Component {
public:
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* SCROLL_UP_STATE = "ScrollUp";
    static constexpr const char* SCROLL_DOWN_STATE = "ScrollDown";

    /// The count before a change, and the count at rest.
    Engine::Ref<Engine::Label> m_LivesCurrent;
    /// The count after a change.
    Engine::Ref<Engine::Label> m_LivesIncoming;

    int32_t NumLives() const { return mNumLives; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStatChange(std::string_view statId, int32_t value);
    Engine::Ref<Engine::Animator> mAnimator;
    int32_t mNumLives = 0;
    Engine::EventToken mToken{};
};

} // namespace Plonkett::UI
