#include "persistence/HighScoreDates.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/CaseInsensitiveMap.h"
#include "persistence/StatsData.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Corvane::Persistence {

namespace {
std::string Key(std::string_view tableId) {
    return "hsdates_" + ToLowerAscii(tableId);
}
} // namespace

std::vector<int64_t> HighScoreDates::Get(std::string_view tableId) {
    const nlohmann::json list =
        nlohmann::json::parse(Engine::PlayerPrefs::GetString(Key(tableId), "[]"), nullptr, false);
    std::vector<int64_t> out;
    if (!list.is_array()) return out; // unreadable text reads as no dates, and is replaced on the next entry
    for (const auto& v : list)
        if (v.is_number_integer()) out.push_back(v.get<int64_t>());
    return out;
}

void HighScoreDates::Record(std::string_view tableId, int rank, int64_t unixSeconds) {
    if (rank < 0) return;
    std::vector<int64_t> dates = Get(tableId);
    const auto length = static_cast<size_t>(StatsData::StatsModel::HighScoreTableLength);
    if (static_cast<size_t>(rank) > dates.size()) dates.resize(static_cast<size_t>(rank), 0);
    dates.insert(dates.begin() + rank, unixSeconds);
    if (dates.size() > length) dates.resize(length);
    Engine::PlayerPrefs::SetString(Key(tableId), nlohmann::json(dates).dump());
}

} // namespace Corvane::Persistence
