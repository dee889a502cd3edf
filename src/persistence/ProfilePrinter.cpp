// The stored profile as JSON text.
#include "persistence/ProfilePrinter.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/StatsData.h"
#include "persistence/StatsRecordReader.h"
#include <filesystem>
#include <system_error>

namespace Corvane::Persistence {

// Only the JSON goes to `out` and all messages go to `err`, so redirected output stays parseable.
int ProfilePrinter::Print(const std::string& dataDir, std::FILE* out, std::FILE* err) {
    std::error_code ec;
    if (dataDir.empty()) {
        std::fprintf(err, "plonkett: no data folder can be found (check HOME and XDG_DATA_HOME)\n");
        return 1;
    }
    // The overload taking `ec` reports failures without throwing. A missing folder may set `ec`
    // too, so that code is singled out below to read "does not exist".
    const auto status = std::filesystem::status(dataDir, ec);
    if (!std::filesystem::is_directory(status)) {
        const std::string why = std::filesystem::exists(status) ? "is not a folder"
                                : ec && ec != std::errc::no_such_file_or_directory
                                    ? "cannot be used: " + ec.message()
                                    : "does not exist";
        std::fprintf(err, "plonkett: the data folder %s %s\n", dataDir.c_str(), why.c_str());
        return 1;
    }
    const std::string file = (std::filesystem::path(dataDir) / Engine::PlayerPrefs::FILE_NAME).string();
    // Serves twice: it supplies the settings key, and it is what gets printed when no profile is
    // stored.
    const StatsData::StatsModel empty(StatsData::Default);
    const std::string key = empty.PrefsKey();
    std::optional<std::string> stored;
    if (std::filesystem::exists(file, ec)) {
        std::string why;
        // `why` tells a failed read from a key that is simply absent; the latter goes on to print
        // the empty model.
        stored = Engine::PlayerPrefs::PeekString(file, key, &why);
        if (!why.empty()) {
            std::fprintf(err, "plonkett: the stored settings %s cannot be read: %s\n", file.c_str(),
                         why.c_str());
            return 1;
        }
    }
    // Stays without a model when nothing, or only empty text, is stored.
    StatsRecord record;
    if (stored && !stored->empty()) {
        record = StatsRecordReader::FromStoredText(*stored, StatsData::Default);
        if (!record.model) {
            std::fprintf(err, "plonkett: the stored profile \"%s\" in %s cannot be read: %s\n", key.c_str(),
                         file.c_str(), record.failure.c_str());
            return 1;
        }
    }
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
    const std::string text =
        (record.model ? *record.model : empty).ToJson().dump(2, ' ', false, Json::error_handler_t::replace);
    std::fprintf(out, "%s\n", text.c_str());
    for (const std::string& line : record.skipped)
        std::fprintf(err, "plonkett: the stored profile \"%s\" cannot be read whole: skipped %s\n",
                     key.c_str(), line.c_str());
    // A partial profile has been printed by now, yet returns 1 so that a calling script can notice
    // the gaps.
    return record.skipped.empty() ? 0 : 1;
}

} // namespace Corvane::Persistence
