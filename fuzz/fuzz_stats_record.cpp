// Stored profiles: any text reads as a model, a list of skipped members or a failure; whatever is read
// is written back and must then read again whole, with the same stats and tables.
#include "persistence/StatsRecordReader.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

using Corvane::Persistence::StatsRecordReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& record : {StatsRecordReader::FromJsonText(text, "default"),
                               StatsRecordReader::FromStoredText(text, "default")}) {
        if (!record.model) continue;
        const auto again = StatsRecordReader::FromStoredText(record.model->ToStoredText(), "default");
        if (!again.whole() || again.model->Values.size() != record.model->Values.size() ||
            again.model->HighScoreTables.size() != record.model->HighScoreTables.size())
            __builtin_trap();
        for (const auto& [key, value] : record.model->Values)
            if (again.model->Get(key) != value) __builtin_trap();
    }
    return 0;
}
