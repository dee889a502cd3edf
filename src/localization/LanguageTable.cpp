// Parsing of language files with nlohmann-json, keeping file order so that later duplicates win.
#include "localization/LanguageTable.h"
#include "localization/LocalizationUtils.h"
#include <nlohmann/json.hpp>

namespace Halverd::Localization {

LanguageTable LanguageTable::Parse(std::string_view json, std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return LanguageTable{};
    };
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and also numbers outside the range of a double (out_of_range).
        return fail(e.what());
    }
    if (!document.is_object())
        return fail(std::string("the content is a JSON ") + document.type_name() + ", not an object");
    LanguageTable table;
    table.mEntries.reserve(document.size());
    for (auto& [name, value] : document.items()) {
        if (value.is_null()) {
            table.Set(name, {});
        } else if (value.is_string()) {
            table.Set(name, value.get<std::string>());
        } else {
            return fail("the member \"" + name + "\" holds a JSON " + value.type_name() + ", not a string");
        }
    }
    if (error) error->clear();
    return table;
}

const std::string* LanguageTable::Find(std::string_view path) const {
    // Lookups come every time a localized label is shown: the key is folded into one kept buffer.
    thread_local std::string folded;
    LocalizationUtils::FoldCaseInto(path, folded);
    auto it = mEntries.find(folded);
    return it == mEntries.end() ? nullptr : &it->second;
}

void LanguageTable::Set(std::string_view path, std::string text) {
    mEntries.insert_or_assign(LocalizationUtils::FoldCase(path), std::move(text));
}

} // namespace Halverd::Localization
