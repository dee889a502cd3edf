// Reads a stored stats record member by member: a member that cannot be used (a stat that is not a whole
// number from 0 to 2,147,483,647, a table that is not a list of 32-bit scores, a bad time stamp) is
// skipped and named, so that one bad member never costs the rest of the profile. Reading streams the
// JSON, so its cost grows linearly with the number of stats.
#pragma once
#include "persistence/StatsData.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Persistence {

struct StatsRecord {
    /// The readable part of the record; null when the record as a whole cannot be read.
    std::unique_ptr<StatsData::StatsModel> model;
    /// Why the record cannot be read at all (not Base64, not JSON, not an object); empty otherwise.
    std::string failure;
    /// One line per member that was skipped, naming it ("Values/nol: ...").
    std::vector<std::string> skipped;

    bool whole() const { return model && skipped.empty(); }
};

class StatsRecordReader {
public:
    /// The stored form: Base64 of the UTF-8 bytes of the JSON text.
    static StatsRecord FromStoredText(std::string_view text, std::string_view fallbackId);
    /// The JSON text itself.
    static StatsRecord FromJsonText(std::string_view json, std::string_view fallbackId);
};

} // namespace Corvane::Persistence
