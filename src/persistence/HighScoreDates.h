// The day each high-score table entry was made, kept beside the stats model's score tables (whose
// stored form holds scores only) under "hsdates_" plus the table id in lower case, as a JSON list of
// Unix seconds in table order.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvane::Persistence {

class HighScoreDates {
public:
    /// Notes the moment for the entry that went in at `rank` (as AddScore reported it), keeping the
    /// list as long as the table. A rank below 0 changes nothing.
    static void Record(std::string_view tableId, int rank, int64_t unixSeconds);
    /// The moments in table order; shorter than the table when entries came without one.
    static std::vector<int64_t> Get(std::string_view tableId);
};

} // namespace Corvane::Persistence
