#include "game/OpenRound.h"
#include "engine/base/FromChars.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameLevelDefinition.h"
#include "game/LevelProgress.h"
#include "persistence/ProgressSave.h"
#include <vector>

namespace Plonkett::Game {

namespace {
bool sSettled = false;

bool ToInt(std::string_view text, int& value) {
    const auto [end, ec] = Engine::FromChars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

std::string OpenRound::Write(const Numbers& n) {
    return n.level + "|" + std::to_string(n.points) + "|" + std::to_string(n.obstaclesPassed) + "|" +
           std::to_string(n.livesUsed) + "|" + (n.statsRecorded ? "1" : "0");
}

bool OpenRound::Read(const std::string& text, Numbers& n) {
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    for (size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
        parts.push_back(rest.substr(0, bar));
    parts.push_back(rest);
    int recorded = 0;
    if (parts.size() != 5 || parts[0].empty() || !ToInt(parts[1], n.points) ||
        !ToInt(parts[2], n.obstaclesPassed) || !ToInt(parts[3], n.livesUsed) || !ToInt(parts[4], recorded))
        return false;
    n.level = std::string(parts[0]);
    n.statsRecorded = recorded != 0;
    return true;
}

void OpenRound::Keep(const Numbers& numbers) {
    // A round kept before this run settled its predecessor would overwrite it unseen.
    SettleEarlierRun();
    Engine::PlayerPrefs::SetString(PREFS_KEY, Write(numbers));
}

void OpenRound::Forget() {
    if (Engine::PlayerPrefs::HasKey(PREFS_KEY)) Engine::PlayerPrefs::DeleteKey(PREFS_KEY);
}

void OpenRound::ResetState() {
    sSettled = false;
}

void OpenRound::SettleEarlierRun() {
    if (sSettled) return;
    sSettled = true;
    Numbers n;
    std::string text;
    if (!Engine::PlayerPrefs::TryGetString(PREFS_KEY, text)) return;
    Forget();
    // A kept round that does not read, or names no level, is dropped: there is nothing to count it for.
    const GameLevelDefinition* level = Read(text, n) ? GameLevelDefinition::FindByName(n.level) : nullptr;
    if (!level) {
        Engine::PlayerPrefs::Save();
        return;
    }
    if (!n.statsRecorded) LevelProgress::RecordNumbers(*level, n.points, n.obstaclesPassed, n.livesUsed);
    ProgressSave::RoundEnd entry{n.level, n.points};
    entry.rank = LevelProgress::EnterScore(*level, n.points, &entry.date);
    // The table, its dates and the stats written above go into the store together.
    ProgressSave::Commit("round left open", entry);
}

} // namespace Plonkett::Game
