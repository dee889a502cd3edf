/*
 * Fills and runs the high-score dialog and its replay buttons. Show stores the level's name, which
 * the watch, export and import handlers later use to find the replay, so it has to run before
 * them. Import takes two routes that meet in PlayNewestShared: directly on a click, or in a
 * browser through Update once the picked file has arrived. Replay calls report failure as a reason
 * text; a failure is logged and leaves the dialog open, while a replay that starts hides it.
 */
#include "ui/overlays/HighScoresOverlay.h"
#include "audio/AudioIds.h"
#include "core/InputManager.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/WebFiles.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/NamedHandler.h"
#include "engine/ui/CanvasGroup.h"
#include "localization/DateText.h"
#include "localization/Localization.h"
#include "persistence/HighScoreDates.h"
#include "persistence/StatsData.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "replay/ReplayWatch.h"
#include "replay/RoundReplay.h"
#include <algorithm>
#include <fmt/format.h>

namespace Plonkett::UI::Overlays {

using Halverd::Localization::Localization;

HighScoresOverlay::HighScoresOverlay() {
    ENGINE_HANDLER(Evt_CloseButton);
    ENGINE_HANDLER(Evt_WatchBestClick);
    ENGINE_HANDLER(Evt_ExportClick);
    ENGINE_HANDLER(Evt_ImportClick);
}

void HighScoresOverlay::OnEnable() {
    Corvane::Utils::Input::InputManager::Register(this, Corvane::Utils::Input::InputReceiverPriority::Popup,
                                                  true);
    if (m_DialogCanvasGroup) m_DialogCanvasGroup->m_Interactable = true;
}

void HighScoresOverlay::Show(Game::GameLevelId gameId, int highlightScore) {
    gameObject()->SetActive(true);
    const std::string name = Game::ToString(gameId);
    if (m_LevelNameLabel) m_LevelNameLabel->SetText(Localization::Get("level_name_" + name));
    const std::vector<int32_t> table = Corvane::Persistence::StatsData::GetHighScores(name);
    mLevel = name;
    // Forgets a file pick begun during an earlier showing, so that its file is not played for the
    // level shown now.
    mAwaitingFile = false;
    if (m_WatchBestButton) {
        // The kept replay is not loaded when the table is empty or a replay is already playing;
        // both replay buttons are then hidden.
        const std::optional<Replay::Tape> best = table.empty() || Replay::RoundReplay::Playing()
                                                     ? std::nullopt
                                                     : Replay::ReplayStore::Load(name, true);
        // The empty-table case has already left no tape, so front() is reached only with at least
        // one row. A tape whose points differ from the top score cannot be watched here but can
        // still be exported.
        m_WatchBestButton->SetActive(best && best->summary.points == table.front());
        if (m_ExportButton) m_ExportButton->SetActive(best.has_value());
    }
    if (m_ImportButton) m_ImportButton->SetActive(!Replay::RoundReplay::Playing());
    const auto c = m_HighlightedScoreColor;
    // Clamps a colour channel to 0..1 and rounds it to 0..255: 0.5 gives 127.5 + 0.5 = 128,
    // written as 80 in hex.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const std::string hex = fmt::format("{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
    const std::vector<int64_t> dates = Corvane::Persistence::HighScoreDates::Get(name);
    // A date needs a score in the same row, an entry in the date list and a value above zero.
    // Otherwise the label is cleared, which also removes text from a level shown before.
    for (size_t i = 0; i < m_DateLabels.size(); ++i)
        if (m_DateLabels[i])
            m_DateLabels[i]->SetText(
                i < table.size() && i < dates.size() && dates[i] > 0
                    ? Halverd::Localization::DateText::Short(dates[i], Localization::CurrentCulture())
                    : std::string{});
    // Only the first matching row is coloured: with 300, 200, 200 and a highlight of 200, the
    // second row is marked and the third stays plain.
    bool highlighted = false;
    for (size_t i = 0; i < m_ScoreLabels.size(); ++i) {
        Engine::Label* label = m_ScoreLabels[i];
        if (!label) continue;
        if (i >= table.size()) {
            label->SetText("---");
        } else if (!highlighted && table[i] == highlightScore) {
            label->SetText(fmt::format("<color=#{0}>{1}pts", hex, table[i]));
            highlighted = true;
        } else {
            label->SetText(fmt::format("{0}pts", table[i]));
        }
    }
}

void HighScoresOverlay::Hide() {
    gameObject()->SetActive(false);
}

void HighScoresOverlay::Evt_WatchBestClick() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    // An empty reason means the replay has started, and only then is the dialog hidden.
    if (const std::string why = Replay::ReplayWatch::WatchKept(mLevel, true); !why.empty()) {
        Engine::Log::Warning("The replay could not be played: " + why);
        return;
    }
    Hide();
}

void HighScoresOverlay::Evt_ExportClick() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    const Replay::ReplayStore::Shared done = Replay::ReplayStore::Export(mLevel);
    if (!done.error.empty()) {
        Engine::Log::Warning("The replay could not be exported: " + done.error);
        return;
    }
    Engine::Log::Info("Replay exported to " + done.path);
    if (m_ExportButton)
        if (auto* caption = m_ExportButton->GetComponentInChildren<Engine::Label>(true))
            caption->SetText(Localization::Get("replay_exported"));
}

void HighScoresOverlay::Evt_ImportClick() {
    AudioIds::Play2D(AudioIds::ButtonClick);
    namespace WebFiles = Engine::Platform::WebFiles;
    if (WebFiles::IN_BROWSER) {
        // The browser's player hands the file over through its picker; Update plays it once it is in.
        mAwaitingFile = WebFiles::Pick(Replay::ReplayStore::ExchangeFolder(), Replay::ReplayFile::EXTENSION);
        if (!mAwaitingFile) Engine::Log::Warning("The replay could not be imported: no file picker opened");
        return;
    }
    PlayNewestShared();
}

void HighScoresOverlay::Update() {
    // The flag is tested first, so the picker is polled only while a file is awaited. Clearing it
    // before playing makes one pick lead to one attempt.
    if (mAwaitingFile && Engine::Platform::WebFiles::TakePicked()) {
        mAwaitingFile = false;
        PlayNewestShared();
    }
}

// Without a tape the store's own error becomes the reason; with one, the reason comes from trying
// to play it.
void HighScoresOverlay::PlayNewestShared() {
    const Replay::ReplayStore::Shared found = Replay::ReplayStore::ImportNewest(mLevel);
    const std::string why = found.tape ? Replay::ReplayWatch::Watch(*found.tape) : found.error;
    if (!why.empty()) {
        Engine::Log::Warning("The replay could not be imported: " + why);
        return;
    }
    Hide();
}

void HighScoresOverlay::Evt_CloseButton() {
    AudioIds::Play2D(AudioIds::ButtonClickBack);
    Hide();
}

bool HighScoresOverlay::ProcessInput() {
    if (!Engine::Input::backKeyDown()) return false;
    Evt_CloseButton();
    return true;
}

void HighScoresOverlay::OnDisable() {
    Corvane::Utils::Input::InputManager::Deregister(this);
}

} // namespace Plonkett::UI::Overlays
