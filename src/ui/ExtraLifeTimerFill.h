// A radial fill of the wait left until the next regenerated life, refreshed once a second of game time
// while enabled; it hides while no life is on its way. An optional label says the wait in words.
#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ILocalizedRefresh.h"
#include <cstdint>
#include <string>

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Plonkett::UI {

class ExtraLifeTimerFill : public Engine::Component, public ILocalizedRefresh {
public:
    Engine::Ref<Engine::Image> m_Image;
    /// "lives_next" with the friendly wait, or "lives_full"; optional.
    Engine::Ref<Engine::Label> m_TimeLabel;

    /// The share of the period still to wait: secs / period, held in [0, 1] (1 for a period of 0 or less).
    static float FillFor(int32_t secsUntilNextLife, int32_t periodSeconds);
    /// "Next life in 4 minutes 30 seconds" (two units at most), or the full text for secs <= 0.
    static std::string TimeText(int32_t secsUntilNextLife);

    void OnEnable() override;
    void OnDisable() override;
    void RefreshTexts() override { Refresh(); }

private:
    Engine::Routine Ticking();
    void Refresh();
    Engine::RoutineHandle mTicking{};
};

} // namespace Plonkett::UI
