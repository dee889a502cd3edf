// The localization manager: picks the language at start-up (the stored choice, else the default), loads
// its table, and answers every lookup of the game through static calls. The table and the current
// language are process-wide; the manager object survives scene changes.
#pragma once
#include "engine/scene/Component.h"
#include "localization/CompositeFormat.h"
#include "localization/Language.h"
#include "localization/LocalizationData.h"
#include "localization/ui/TextTransform.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Halverd::Localization {

class Localization : public Engine::Component {
public:
    /// The answer of lookups made before any table exists.
    static constexpr std::string_view NotInitialized = "NotInitialized";
    /// Where a culture's table lives: this prefix and the culture code.
    static constexpr std::string_view RESOURCE_PREFIX = "LanguageLibs/";

    explicit Localization(std::shared_ptr<const LocalizationData> data = {});

    /// The supported languages (authored); shared, not owned.
    std::shared_ptr<const LocalizationData> m_Data;
    /// Stored-settings key of the player's chosen culture code.
    std::string m_PrefKeyName = "lang:culture";

    /// Start-up: chooses and loads the language, then keeps the first manager and removes any later one.
    void Awake() override;

    /// The live manager, null before one was created (or after it was destroyed).
    static Localization* Instance();
    /// The culture managers created from now on start in, instead of the stored choice (empty: the stored
    /// choice again). The choice stored stays as it was.
    static void SetCultureOverride(std::string culture);
    static const std::string& CultureOverride();

    /// The data's default language; Language::Unknown() when there is no manager, null when the
    /// manager lists no languages.
    static const Language* DefaultLanguage();
    /// The language last passed to Load, even when its table was missing; null before any.
    static const Language* CurrentLanguage();
    /// The current language's culture code; empty when there is none.
    static const std::string& CurrentCulture();
    /// The data's languages in order; only Language::Unknown() when there is no manager.
    static std::span<const Language> SupportedLanguages();

    /// Makes the language current and builds its table from "LanguageLibs/" + culture. A missing
    /// resource keeps the previous table; a resource that is not a JSON object of strings leaves an
    /// empty table and logs an error naming it.
    static void Load(const Language* language);
    static void Load(const Language& language) { Load(&language); }
    /// Changes whenever the language or its table does: a text looked up under the same number is current.
    static uint64_t TextsVersion();
    /// Remembers the culture as the player's choice (an empty one deletes it); the caller saves the store.
    static void SetStoredCulture(std::string_view culture);

    /// The table holds the path (ignoring case); false when there is no table.
    static bool Contains(std::string_view path);
    /// Found: true and the text (empty for a null value). Otherwise false and `value` cleared.
    static bool TryGet(std::string_view path, std::string& value);

    /// Lookup: "NotInitialized" with no table, empty text for an empty path, the fallback unchanged for a
    /// path the table lacks, else the entry with the transform applied.
    static std::string Get(std::string_view path);
    static std::string Get(std::string_view path, std::string_view defaultValue);
    static std::string Get(std::string_view path, UI::TextTransform transform);
    static std::string Get(std::string_view path, UI::TextTransform transform, std::string_view defaultValue);

    /// Composite formatting of the path's text by the current culture's number conventions;
    /// "NotInitialized" with no manager, empty text for a missing path.
    static std::string Format(std::string_view path, const FormatArg& arg0);
    static std::string Format(std::string_view path, const FormatArg& arg0, const FormatArg& arg1);
    static std::string Format(std::string_view path, const FormatArg& arg0, const FormatArg& arg1,
                              const FormatArg& arg2);
    static std::string Format(std::string_view path, const std::vector<FormatArg>& args);
    /// As above with the culture conventions of the provider.
    static std::string Format(const FormatProvider& provider, std::string_view path,
                              const std::vector<FormatArg>& args);

    /// The path of the table's form for this amount in the current culture ("ad_maxreached#few" for 3
    /// in Polish) when the table holds that form, else the path itself.
    static std::string PluralPath(std::string_view path, double amount);
    /// Composite formatting of the form of the path that suits the amount (see PluralPath).
    static std::string FormatPlural(std::string_view path, double amount, const std::vector<FormatArg>& args);
    /// The number conventions of the current culture (invariant before any language is loaded).
    static const FormatProvider& CurrentProvider();

    /// The texts joined in order with nothing between them.
    static std::string BuildPath(std::string_view a, std::string_view b);
    static std::string BuildPath(std::string_view a, std::string_view b, std::string_view c);
    static std::string BuildPath(std::string_view a, std::string_view b, std::string_view c,
                                 std::string_view d);
    static std::string BuildPath(std::string_view a, std::string_view b, std::string_view c,
                                 std::string_view d, std::string_view e);

    /// Forgets the manager, the current language and the table: a fresh process state for tests.
    static void ResetState();
};

} // namespace Halverd::Localization
