// The authored list of supported languages, in the order offered; the first is the default.
#pragma once
#include "localization/Language.h"
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Halverd::Localization {

class LocalizationData {
public:
    LocalizationData() = default;
    /// Builds the culture index at once (the data is loaded when it is made).
    explicit LocalizationData(std::vector<Language> languages);

    /// The languages whose tables ship in assets/LanguageLibs: English (the default) and German.
    static LocalizationData Shipped();

    /// The first listed language, cached on first use; null when none is listed.
    const Language* DefaultLanguage() const;
    const std::vector<Language>& Languages() const { return m_Languages; }
    /// Cultures are compared without regard to case.
    bool Contains(std::string_view culture) const;
    /// The language of this culture (ignoring case); a later entry with the same culture wins.
    bool TryGetLanguage(std::string_view culture, const Language*& language) const;

private:
    std::vector<Language> m_Languages;
    std::unordered_map<std::string, size_t> mLanguagesByCulture; ///< folded culture → index
    /// Index of the cached default; an index (not a pointer) keeps copies of the data sound.
    mutable std::optional<size_t> mDefaultLanguage;
};

} // namespace Halverd::Localization
