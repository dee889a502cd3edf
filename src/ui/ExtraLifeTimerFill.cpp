/*
 * Enabling the component starts a routine that reads the remaining seconds from AppLogic and
 * passes them to the image and the label. The two static helpers hold the arithmetic and the
 * wording and touch no component state. A language switch comes in through RefreshTexts and runs
 * the same Refresh, between two ticks of the routine.
 */
#include "ui/ExtraLifeTimerFill.h"
#include "engine/render/Label.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Image.h"
#include "localization/Localization.h"
#include "localization/extensions/TimeSpanExtensions.h"
#include "localization/utils/FriendlyDurationProvider.h"
#include "persistence/AppLogic.h"
#include <chrono>

namespace Plonkett::UI {

using Halverd::Localization::Localization;

namespace {
constexpr int TIME_TEXT_UNITS = 2;
} // namespace

float ExtraLifeTimerFill::FillFor(int32_t secsUntilNextLife, int32_t periodSeconds) {
    if (periodSeconds <= 0) return 1.0f;
    // The casts come before the division: 270 of 1800 seconds gives 0.15, where integer division
    // would give 0.
    const float share = static_cast<float>(secsUntilNextLife) / static_cast<float>(periodSeconds);
    return share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
}

std::string ExtraLifeTimerFill::TimeText(int32_t secsUntilNextLife) {
    if (secsUntilNextLife <= 0) return Localization::Get("lives_full");
    std::string wait = Halverd::Localization::Extensions::TimeSpanExtensions::ToLocalizedFriendlyString(
        std::chrono::seconds(secsUntilNextLife),
        Halverd::Localization::Utils::FriendlyDurationProvider(Localization::Get("time_element", "{0} {1}")),
        TIME_TEXT_UNITS);
    // The time is one phrase: its spaces do not break ("4 minutes 58 seconds" moves to the next line
    // whole rather than splitting after "58").
    std::string kept;
    // In UTF-8 a space byte never occurs inside a longer character, so going byte by byte leaves
    // other letters intact.
    for (char c : wait)
        kept += c == ' ' ? std::string("\u00A0") : std::string(1, c);
    return Localization::Format("lives_next", kept);
}

void ExtraLifeTimerFill::OnEnable() {
    mTicking = StartRoutine(Ticking());
}

void ExtraLifeTimerFill::OnDisable() {
    StopRoutine(mTicking);
}

Engine::Routine ExtraLifeTimerFill::Ticking() {
    for (;;) {
        // Refreshing ahead of the wait keeps the first values from coming a second late.
        Refresh();
        co_await Engine::WaitForSeconds(1.0f);
    }
}

void ExtraLifeTimerFill::Refresh() {
    AppLogic* app = AppLogic::Instance();
    // Without an AppLogic, -1 takes the same path as full lives: image off, "lives_full" text.
    const int32_t secs = app ? app->SecsUntilNextExtraLife() : -1;
    if (Engine::Image* image = m_Image.get()) {
        image->SetEnabled(secs > 0);
        if (secs > 0) image->SetFillAmount(FillFor(secs, AppLogic::LivesRules::Current().periodSeconds));
    }
    if (Engine::Label* label = m_TimeLabel.get()) label->SetText(TimeText(secs));
}

} // namespace Plonkett::UI
