#include "persistence/ProgressSave.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/StatIds.h"
#include "persistence/AppLogic.h"
#include "persistence/Settings.h"
#include "persistence/StatsData.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Plonkett {

using Corvane::Persistence::StatsData;

namespace {

// Lines of saves asked for and not yet known to be written, in the order of their numbers.
struct Note {
    uint64_t save;
    std::string line;
};

std::vector<Note>& Notes() {
    static std::vector<Note> notes;
    return notes;
}

void Announce(uint64_t committed) {
    std::vector<Note>& notes = Notes();
    size_t done = 0;
    while (done < notes.size() && notes[done].save <= committed)
        Engine::Log::Debug(notes[done++].line);
    notes.erase(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(done));
}

} // namespace

void ProgressSave::Commit(std::string_view moment) {
    Commit(moment, nullptr);
}

void ProgressSave::Commit(std::string_view moment, const RoundEnd& round) {
    Commit(moment, &round);
}

void ProgressSave::Commit(std::string_view moment, const RoundEnd* round) {
    // A replay plays on a scratch model: nothing it does is the player's progress.
    if (StatsData::CurrentIsScratch()) return;
    StatsData::StatsModel& model = StatsData::CurrentModel();
    model.Write();
    if (AppLogic* app = AppLogic::Instance()) app->Persistent().Write();
    if (Core::Settings* settings = Core::Settings::Instance()) settings->Write();
    SaveAndNote(moment, round, true);
}

void ProgressSave::SaveAsItStands(std::string_view moment, const RoundEnd& round) {
    if (StatsData::CurrentIsScratch()) return;
    SaveAndNote(moment, &round, false);
}

void ProgressSave::SaveAndNote(std::string_view moment, const RoundEnd* round, bool wroteModels) {
    const uint64_t save = Engine::PlayerPrefs::Save();
    if (save == 0) return; // no store: nothing will be written, and the player has been told
    // The line costs memory; a run whose log nobody hears goes without it.
    if (!Engine::Log::Heard(Engine::LogLevel::Debug)) return;
    nlohmann::ordered_json note;
    note["moment"] = moment;
    if (wroteModels) {
        const StatsData::StatsModel& model = StatsData::CurrentModel();
        note["timestamp"] = model.Timestamp.ToRoundTripString();
        note["lives"] = model.Get(Game::StatIds::NumOfLives);
    }
    if (round) {
        note["level"] = round->level;
        note["score"] = round->score;
        note["rank"] = round->rank;
        note["date"] = round->date;
    }
    static const bool listening = [] {
        Engine::PlayerPrefs::SetCommitListener(&Announce);
        return true;
    }();
    (void)listening;
    Notes().push_back({save, LOG_PREFIX + note.dump()});
    Announce(Engine::PlayerPrefs::committedSave());
}

} // namespace Plonkett
