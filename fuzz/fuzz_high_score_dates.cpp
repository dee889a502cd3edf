// Stored high-score dates: any stored text reads as the whole numbers of a JSON list (the quick reader of
// plain lists must agree with the JSON reader), and a new entry keeps the list within a table's length.
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/HighScoreDates.h"
#include "persistence/StatsData.h"
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

using Corvane::Persistence::HighScoreDates;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool inMemory =
        (Engine::Log::SetEcho(false), Engine::PlayerPrefs::Open(""), true); // no file: values stay in memory
    (void)inMemory;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::PlayerPrefs::SetString("hsdates_original", text);
    std::vector<int64_t> expected;
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_array())
        for (const auto& v : list)
            if (v.is_number_integer()) expected.push_back(v.get<int64_t>());
    if (HighScoreDates::Get("Original") != expected) __builtin_trap();

    const int rank = size > 0 ? data[0] % 5 : 0;
    HighScoreDates::Record("Original", rank, 1'800'000'000);
    const std::vector<int64_t> after = HighScoreDates::Get("Original");
    const auto length =
        static_cast<size_t>(Corvane::Persistence::StatsData::StatsModel::HighScoreTableLength);
    if (after.size() > length || after.size() <= static_cast<size_t>(rank) || after[rank] != 1'800'000'000)
        __builtin_trap();
    return 0;
}
