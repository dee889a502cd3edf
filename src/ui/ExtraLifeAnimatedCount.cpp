/*
 * Shows a life count on two labels that an animator scrolls between. Enabling reads the stored
 * count into both labels and subscribes to stat changes; each real change loads old and new
 * values, plays a direction and remembers the new count. Disabling ends the subscription.
 */
#include "ui/ExtraLifeAnimatedCount.h"
#include "engine/animation/Animator.h"
#include "engine/render/Label.h"
#include "game/StatIds.h"
#include "persistence/StatsData.h"

namespace Plonkett::UI {

using Corvane::Persistence::StatsData;

void ExtraLifeAnimatedCount::Awake() {
    mAnimator = GetComponent<Engine::Animator>();
}

void ExtraLifeAnimatedCount::OnEnable() {
    if (Engine::Animator* animator = mAnimator.get()) animator->Play(IDLE_STATE);
    mNumLives = StatsData::Get(Game::StatIds::NumOfLives);
    const std::string text = std::to_string(mNumLives);
    if (Engine::Label* current = m_LivesCurrent.get()) current->SetText(text);
    // Both labels get the same number, so either one is right while idle.
    if (Engine::Label* incoming = m_LivesIncoming.get()) incoming->SetText(text);
    Engine::Ref<ExtraLifeAnimatedCount> self(this);
    mToken = StatsData::OnStatChange += [self](std::string_view id, int32_t value) {
        if (self) self->OnStatChange(id, value);
    };
}

void ExtraLifeAnimatedCount::OnDisable() {
    StatsData::OnStatChange -= mToken;
}

void ExtraLifeAnimatedCount::OnStatChange(std::string_view statId, int32_t value) {
    // Other stats and repeated values are dropped, so a write of the same count starts no scroll.
    if (statId != Game::StatIds::NumOfLives || value == mNumLives) return;
    // From 3 to 4, this label gets "3", the incoming one "4", and ScrollUp plays; mNumLives must
    // keep the old count until the direction is chosen.
    if (Engine::Label* current = m_LivesCurrent.get()) current->SetText(std::to_string(mNumLives));
    if (Engine::Label* incoming = m_LivesIncoming.get()) incoming->SetText(std::to_string(value));
    if (Engine::Animator* animator = mAnimator.get())
        animator->Play(mNumLives < value ? SCROLL_UP_STATE : SCROLL_DOWN_STATE);
    mNumLives = value;
}

} // namespace Plonkett::UI
