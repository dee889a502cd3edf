// JSON form of the application's save record.
#include "persistence/SaveDataModel.h"
#include <stdexcept>

namespace Plonkett {

void to_json(Corvane::Persistence::Json& json, const SaveDataModel&) {
    json = Corvane::Persistence::Json::object();
}

void from_json(const Corvane::Persistence::Json& json, SaveDataModel&) {
    if (!json.is_object()) throw std::invalid_argument("a SaveDataModel is a JSON object");
}

} // namespace Plonkett
