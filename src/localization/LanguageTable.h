// One language's flat table of path → text, with paths matched without regard to case.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Halverd::Localization {

class LanguageTable {
public:
    /// Fills a table from the JSON text of a language file: one object whose members are strings (or
    /// null, read as empty text). Members are taken in file order, so of two names equal ignoring case
    /// the later wins. On any other content the result is empty and `error` (when given) says why.
    static LanguageTable Parse(std::string_view json, std::string* error = nullptr);

    /// The text of the path, or null when the table lacks it.
    const std::string* Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    size_t size() const { return mEntries.size(); }

    /// Adds or replaces one entry.
    void Set(std::string_view path, std::string text);
    /// Replaces every text by what `change` makes of it.
    template <typename F> void TransformTexts(F&& change) {
        for (auto& [path, text] : mEntries)
            text = change(text);
    }

private:
    std::unordered_map<std::string, std::string> mEntries; ///< folded path → text
};

} // namespace Halverd::Localization
