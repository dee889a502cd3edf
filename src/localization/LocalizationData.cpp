// Culture index of the supported languages.
#include "localization/LocalizationData.h"
#include "localization/LocalizationUtils.h"
#include "localization/PseudoLocale.h"

namespace Halverd::Localization {

// Indexes a list of languages by folded culture code and finds the entry that fits a code or a
// list of preferences. The constructor fills the index once; it holds positions, so a copy of the
// data resolves into its own list. BestMatch asks the index first for each preference, then
// compares bare language codes in list order. The pointers handed out lead into this object's list
// and must not outlive it.
LocalizationData::LocalizationData(std::vector<Language> languages) : m_Languages(std::move(languages)) {
    // Plain assignment in rising order lets a later duplicate win: "de" at 1 and "DE" at 4 share
    // one key, which ends up holding 4.
    for (size_t i = 0; i < m_Languages.size(); ++i)
        mLanguagesByCulture[LocalizationUtils::FoldCase(m_Languages[i].Culture())] = i;
    if (!m_Languages.empty()) mDefaultLanguage = 0;
}

LocalizationData LocalizationData::Shipped() {
    // The pseudo language is for checking that texts fit; the settings offer only the real ones.
    // Each language is named in its own tongue, as the settings list them.
    return LocalizationData({Language("English", "en"), Language("Deutsch", "de"), Language("Français", "fr"),
                             Language("Español", "es"), Language("Italiano", "it"),
                             Language("Português (Brasil)", "pt-BR"), Language("Polski", "pl"),
                             Language("Türkçe", "tr"), Language("日本語", "ja"),
                             Language("Pseudo", std::string(PseudoLocale::CULTURE))});
}

const Language* LocalizationData::DefaultLanguage() const {
    if (!mDefaultLanguage && !m_Languages.empty()) mDefaultLanguage = 0;
    return mDefaultLanguage ? &m_Languages[*mDefaultLanguage] : nullptr;
}

bool LocalizationData::Contains(std::string_view culture) const {
    return mLanguagesByCulture.contains(LocalizationUtils::FoldCase(culture));
}

bool LocalizationData::TryGetLanguage(std::string_view culture, const Language*& language) const {
    auto it = mLanguagesByCulture.find(LocalizationUtils::FoldCase(culture));
    language = it == mLanguagesByCulture.end() ? nullptr : &m_Languages[it->second];
    return language != nullptr;
}

namespace {
/// "pt" of "pt-BR" or "pt_BR", folded.
std::string LanguageOf(std::string_view culture) {
    // Without a separator the search gives npos and substr keeps the whole code, so "de" stays
    // "de".
    return LocalizationUtils::FoldCase(culture.substr(0, culture.find_first_of("-_")));
}
} // namespace

const Language* LocalizationData::BestMatch(const std::vector<std::string>& preferred) const {
    // The order of preferences outranks exactness: with the shipped list, "pt-PT" before "en"
    // gives "pt-BR", although "en" would match exactly.
    for (const std::string& culture : preferred) {
        if (culture.empty() || LocalizationUtils::FoldCase(culture) == PseudoLocale::CULTURE) continue;
        const Language* found = nullptr;
        if (TryGetLanguage(culture, found)) return found;
        const std::string language = LanguageOf(culture);
        for (const Language& listed : m_Languages)
            if (LanguageOf(listed.Culture()) == language) return &listed;
    }
    return nullptr;
}

} // namespace Halverd::Localization
