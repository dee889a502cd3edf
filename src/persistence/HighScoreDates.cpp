#include "persistence/HighScoreDates.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/CaseInsensitiveMap.h"
#include "persistence/StatsData.h"
#include <charconv>
#include <fmt/format.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace Corvane::Persistence {

namespace {

// The buffers of one game over's lookup and write, kept so that the next one takes no memory.
struct Buffers {
    std::string key;
    std::string text;
    std::vector<int64_t> dates;
};

Buffers& Kept() {
    static Buffers buffers = [] {
        Buffers b;
        // A full table plus the date being put in before the last one drops out.
        b.dates.reserve(static_cast<size_t>(StatsData::StatsModel::HighScoreTableLength) + 1);
        return b;
    }();
    return buffers;
}

const std::string& Key(std::string_view tableId) {
    std::string& key = Kept().key;
    key.assign("hsdates_");
    AppendLowerAscii(tableId, key);
    return key;
}

// The form this class writes, "[" integers joined by "," "]", read without building a document; false
// for anything else.
bool ReadPlainList(std::string_view text, std::vector<int64_t>& out) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
    const char* p = text.data() + 1;
    const char* end = text.data() + text.size() - 1;
    while (p < end) {
        // JSON has no leading zeros ("06"): such a list is left to the JSON reader, which refuses it.
        const char* digits = p < end && *p == '-' ? p + 1 : p;
        if (end - digits > 1 && digits[0] == '0' && digits[1] >= '0' && digits[1] <= '9') return false;
        int64_t v = 0;
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc()) return false;
        out.push_back(v);
        p = next;
        if (p < end && *p++ != ',') return false;
        if (p == end && p[-1] == ',') return false;
    }
    return true;
}

void Read(const std::string& key, std::vector<int64_t>& out) {
    out.clear();
    std::string& text = Kept().text;
    if (!Engine::PlayerPrefs::TryGetString(key, text)) return;
    if (ReadPlainList(text, out)) return;
    out.clear();
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return; // unreadable text reads as no dates, and is replaced on the next entry
    for (const auto& v : list)
        if (v.is_number_integer()) out.push_back(v.get<int64_t>());
}

} // namespace

std::vector<int64_t> HighScoreDates::Get(std::string_view tableId) {
    std::vector<int64_t> out;
    Read(Key(tableId), out);
    return out;
}

void HighScoreDates::Record(std::string_view tableId, int rank, int64_t unixSeconds) {
    if (rank < 0) return;
    const std::string& key = Key(tableId);
    std::vector<int64_t>& dates = Kept().dates;
    Read(key, dates);
    const auto length = static_cast<size_t>(StatsData::StatsModel::HighScoreTableLength);
    if (static_cast<size_t>(rank) > dates.size()) dates.resize(static_cast<size_t>(rank), 0);
    dates.insert(dates.begin() + rank, unixSeconds);
    if (dates.size() > length) dates.resize(length);
    std::string& text = Kept().text;
    text.assign("[");
    fmt::format_to(std::back_inserter(text), "{}", fmt::join(dates, ","));
    text.push_back(']');
    Engine::PlayerPrefs::SetString(key, text);
}

} // namespace Corvane::Persistence
