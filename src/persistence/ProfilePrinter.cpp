// The stored profile as JSON text.
#include "persistence/ProfilePrinter.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/StatsData.h"
#include <filesystem>

namespace Corvane::Persistence {

int ProfilePrinter::Print(const std::string& dataDir, std::FILE* out, std::FILE* err) {
    const std::string file = (std::filesystem::path(dataDir) / Engine::PlayerPrefs::FILE_NAME).string();
    const StatsData::StatsModel empty(StatsData::Default);
    const std::string key = empty.PrefsKey();
    const auto stored = Engine::PlayerPrefs::PeekString(file, key);
    std::unique_ptr<StatsData::StatsModel> model;
    if (stored && !stored->empty()) {
        model = StatsData::StatsModel::FromStoredText(*stored, StatsData::Default);
        if (!model) {
            std::fprintf(err, "plonkett: the stored profile \"%s\" in %s cannot be read\n", key.c_str(),
                         file.c_str());
            return 1;
        }
    }
    const std::string text =
        (model ? *model : empty).ToJson().dump(2, ' ', false, Json::error_handler_t::replace);
    std::fprintf(out, "%s\n", text.c_str());
    return 0;
}

} // namespace Corvane::Persistence
