/*
 * Keeps the comfort choices as 0 or 1 integers in PlayerPrefs, with no copy in memory, so each
 * getter reads the store. The setters share one path that stores the value, updates the particle
 * scale and then raises OnChanged.
 */
#include "persistence/ComfortSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemMotion.h"
#include "engine/render/ParticleSystem.h"

namespace Plonkett::Core {

namespace {

bool Get(const char* key) {
    return Engine::PlayerPrefs::GetInt(key, 0) != 0;
}

void ApplyToEngine() {
    const bool gentle = ComfortSettings::ReduceMotion();
    Engine::ParticleSystem::SetBurstScale(gentle ? ComfortSettings::GENTLE_BURST_COUNT : 1.0f,
                                          gentle ? ComfortSettings::GENTLE_BURST_SPEED : 1.0f);
}

// Storing comes first because ApplyToEngine and the listeners read the choice back from the store.
void Set(const char* key, bool on) {
    // A missing key reads as off, so HasKey is needed for a first explicit "off" to be stored.
    if (Engine::PlayerPrefs::HasKey(key) && Get(key) == on) return;
    Engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
    ApplyToEngine();
    ComfortSettings::OnChanged().Invoke();
}

} // namespace

Engine::Event<>& ComfortSettings::OnChanged() {
    static Engine::Event<> event;
    return event;
}

bool ComfortSettings::ReduceMotion() {
    return Get(REDUCE_MOTION_KEY);
}

bool ComfortSettings::LargeText() {
    return Get(LARGE_TEXT_KEY);
}

bool ComfortSettings::HoldToggle() {
    return Get(HOLD_TOGGLE_KEY);
}

void ComfortSettings::SetReduceMotion(bool on) {
    Set(REDUCE_MOTION_KEY, on);
}

void ComfortSettings::SetLargeText(bool on) {
    Set(LARGE_TEXT_KEY, on);
}

void ComfortSettings::SetHoldToggle(bool on) {
    Set(HOLD_TOGGLE_KEY, on);
}

void ComfortSettings::Init() {
    // The system's wish counts once, at the first start; after that the player's own choice stands.
    if (!Engine::PlayerPrefs::HasKey(REDUCE_MOTION_KEY))
        Engine::PlayerPrefs::SetInt(REDUCE_MOTION_KEY, Engine::Platform::PrefersReducedMotion() ? 1 : 0);
    // Runs on every start, since the burst scale is set from the stored choice; OnChanged is not
    // raised here.
    ApplyToEngine();
}

} // namespace Plonkett::Core
