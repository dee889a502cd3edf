// Reads a stored stats record member by member: a member that cannot be used (a stat that is not a whole
// number, a table that is not a list, a score that is not a whole 32-bit number or is below 0, a bad time
// stamp) is skipped and named, and a stat outside 0 to 2,147,483,647 is held to that range, so that one
// bad member never costs the rest of the profile. Damaged Base64 and JSON are read around the damage.
// Reading streams the JSON, so its cost grows linearly with the number of stats.
#pragma once
#include "persistence/StatsData.h"
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
    /// The JSON text itself. Text that is not JSON is read entry by entry where the entries keep their
    /// shape; the record fails only when no stat or table can be read.
    static StatsRecord FromJsonText(std::string_view json, std::string_view fallbackId);

private:
    using Entry = std::pair<std::string, Json>;
    static void Build(const std::vector<Entry>& top, const std::vector<Entry>& values,
                      const std::vector<Entry>& tables, std::string_view fallbackId, StatsRecord& out);
};

} // namespace Corvane::Persistence
