// The "gamedata" record: any stored text loads (a default record when it is unreadable) without
// throwing, and what a save writes is the record's one stored form.
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/Base64.h"
#include "persistence/PersistentModel.h"
#include "persistence/SaveDataModel.h"
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool inMemory =
        (Engine::Log::SetEcho(false), Engine::PlayerPrefs::Open(""), true); // no file: values stay in memory
    (void)inMemory;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& stored : {text, Corvane::Persistence::Base64::Encode(text)}) {
        Engine::PlayerPrefs::SetString(Plonkett::SaveDataModel::PREFS_KEY, stored);
        Corvane::Persistence::PersistentModel<Plonkett::SaveDataModel> model(
            Plonkett::SaveDataModel::PREFS_KEY);
        if (Engine::PlayerPrefs::GetString(Plonkett::SaveDataModel::PREFS_KEY) != stored)
            __builtin_trap(); // loading writes nothing
        model.Save();
        if (Engine::PlayerPrefs::GetString(Plonkett::SaveDataModel::PREFS_KEY) != "e30=") __builtin_trap();
    }
    return 0;
}
