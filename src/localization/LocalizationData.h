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

    /// The languages whose tables ship in assets/LanguageLibs, English (the default) first, then the
    /// pseudo language made from the English table.
    static LocalizationData Shipped();

    /// The first listed language, cached on first use; null when none is listed.
    const Language* DefaultLanguage() const;
    const std::vector<Language>& Languages() const { return m_Languages; }
    /// Cultures are compared without regard to case.
    bool Contains(std::string_view culture) const;
    /// The language of this culture (ignoring case); a later entry with the same culture wins.
    bool TryGetLanguage(std::string_view culture, const Language*& language) const;

    /// The language that best serves a list of preferred cultures ("pt-PT", "pt", "en-US"), tried in
    /// order: a listed culture equal to one (ignoring case), else one of the same language ("pt" and
    /// "pt-PT" find "pt-BR"). Null when none fits. The pseudo language is never chosen.
    const Language* BestMatch(const std::vector<std::string>& preferred) const;

private:
    std::vector<Language> m_Languages;
    std::unordered_map<std::string, size_t> mLanguagesByCulture; ///< folded culture → index
    /// Index of the cached default; an index (not a pointer) keeps copies of the data sound.
    mutable std::optional<size_t> mDefaultLanguage;
};

} // namespace Halverd::Localization
