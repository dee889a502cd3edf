// The application's save record: no members yet, stored as "{}" under "gamedata".
#pragma once
#include "persistence/PersistentModel.h"

namespace Plonkett {

struct SaveDataModel {
    /// Key of the application's PersistentModel<SaveDataModel>.
    static constexpr const char* PREFS_KEY = "gamedata";
};

/// Writes an empty object.
void to_json(Corvane::Persistence::Json& json, const SaveDataModel& model);
/// Accepts any JSON object; other JSON values are not a SaveDataModel and throw.
void from_json(const Corvane::Persistence::Json& json, SaveDataModel& model);

} // namespace Plonkett
