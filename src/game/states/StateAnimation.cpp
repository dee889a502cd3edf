/*
 * Chooses between an animated and an immediate end of a state.
 */
#include "game/states/StateAnimation.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"

namespace Plonkett::Game {

void PlayOrFinish(Engine::GameObject* owner, std::string_view stateName,
                  const std::function<void()>& finished) {
    auto* animator = owner ? owner->GetComponent<Engine::Animator>() : nullptr;
    const int id = Engine::Animator::StringToHash(stateName);
    // When the animation plays, `finished` is dropped, so the clip's end event must do the same
    // work; otherwise it runs before this function returns.
    if (animator && animator->isActiveAndEnabled() && animator->HasState(id)) {
        animator->Play(id);
        return;
    }
    if (finished) finished();
}

} // namespace Plonkett::Game
