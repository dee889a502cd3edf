// The manager's start-up and the process-wide table behind every lookup.
#include "localization/Localization.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "localization/LanguageTable.h"
#include "localization/LocalizationUtils.h"
#include "localization/PluralRules.h"
#include "localization/PseudoLocale.h"
#include <fmt/format.h>

namespace Halverd::Localization {

namespace {

// Holds the current language and its text table for the whole process and answers lookups,
// formatting and plural forms from them. Awake picks a culture code, resolves it against the
// data's list and passes the result to Load, which records the language and fills the table. Get,
// TryGet, Contains and PluralPath read that table; the Format calls feed what Get returns to
// CompositeFormat. Because this state lies outside the manager object, Get still finds texts when
// no manager is alive, while Format and the language lists ask for a live one.
struct State {
    Engine::Ref<Localization> instance;
    std::optional<Language> currentLanguage;
    std::optional<LanguageTable> lookup;
    // Starts at 1 and rises even in ResetState, so a text remembered under an older number does
    // not pass for current.
    uint64_t textsVersion = 1;
};

State& S() {
    static State state;
    return state;
}

// The culture of --lang: the run starts in it, whatever the stored choice.
std::string sCultureOverride;

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

} // namespace

Localization::Localization(std::shared_ptr<const LocalizationData> data) : m_Data(std::move(data)) {}

void Localization::Awake() {
    Engine::Log::Debug("Starting", this);
    const std::string stored =
        sCultureOverride.empty() ? Engine::PlayerPrefs::GetString(m_PrefKeyName, "") : sCultureOverride;
    const Language* language = nullptr;
    if (m_Data) {
        // An override is checked against the list just like a stored code. A culture that is not
        // listed leads to the data's default, so a failed override does not fall back to the
        // stored choice.
        if (stored.empty() || !m_Data->TryGetLanguage(stored, language)) language = m_Data->DefaultLanguage();
    }
    // Runs before the duplicate check, so a second manager also reloads the shared table before it
    // is removed. Without data the pointer is null and Load changes nothing.
    Load(language);

    State& s = S();
    if (s.instance && s.instance.get() != this) {
        Destroy(this);
        return;
    }
    s.instance = this;
    gameObject()->SetParent(nullptr);
    Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void Localization::SetCultureOverride(std::string culture) {
    sCultureOverride = std::move(culture);
}

const std::string& Localization::CultureOverride() {
    return sCultureOverride;
}

Localization* Localization::Instance() {
    return S().instance.get();
}

const Language* Localization::DefaultLanguage() {
    Localization* manager = Instance();
    if (!manager) return &Language::Unknown();
    return manager->m_Data ? manager->m_Data->DefaultLanguage() : nullptr;
}

// The pointer leads into the shared state: a later Load rewrites the Language it points to, and
// ResetState ends that object's life.
const Language* Localization::CurrentLanguage() {
    auto& current = S().currentLanguage;
    return current ? &*current : nullptr;
}

const std::string& Localization::CurrentCulture() {
    auto& current = S().currentLanguage;
    return current ? current->Culture() : EmptyText();
}

std::span<const Language> Localization::SupportedLanguages() {
    Localization* manager = Instance();
    if (!manager) return std::span<const Language>(&Language::Unknown(), 1);
    if (!manager->m_Data) return {};
    return manager->m_Data->Languages();
}

void Localization::Load(const Language* language) {
    if (!language || language->Culture().empty()) return;
    State& s = S();
    // Counted before the resource is read, because the culture, and with it plural forms and
    // number conventions, changes even when no table is found.
    ++s.textsVersion;
    s.currentLanguage = *language;
    const bool pseudo = LocalizationUtils::FoldCase(language->Culture()) == PseudoLocale::CULTURE;
    const std::string resource = BuildPath(RESOURCE_PREFIX, pseudo ? PseudoLocale::SOURCE_CULTURE
                                                                   : std::string_view(language->Culture()));
    std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) return;
    // The old table goes first, so a file that fails to read can never leave another language's texts.
    s.lookup.emplace();
    std::string error;
    *s.lookup = LanguageTable::Parse(*text, &error);
    text.reset(); // the raw text is not kept
    // Parse clears the error on success, so any text here means failure. The table then exists but
    // is empty, and Get answers with the default value instead of NotInitialized.
    if (!error.empty()) {
        Engine::Log::Error(fmt::format(
            "[Localization] Could not read the language file {}: {}; no texts loaded.", resource, error));
        return;
    }
    // Only texts change, so paths still match. "Play" becomes "[Pláý··]": no vowel is doubled, and
    // its four letters ask for (4 * 2 + 4) / 5 = 2 fillers.
    if (pseudo) s.lookup->TransformTexts([](const std::string& text) { return PseudoLocale::Text(text); });
    Engine::Log::Debug(
        fmt::format("[Localization] Loaded: {}, {} entries found.", language->Culture(), s.lookup->size()));
}

uint64_t Localization::TextsVersion() {
    return S().textsVersion;
}

// The key name belongs to the manager, so without one nothing is stored. The running language
// stays as it is; the choice counts at the next Awake that has no override.
void Localization::SetStoredCulture(std::string_view culture) {
    Localization* manager = Instance();
    if (!manager) return;
    if (culture.empty())
        Engine::PlayerPrefs::DeleteKey(manager->m_PrefKeyName);
    else
        Engine::PlayerPrefs::SetString(manager->m_PrefKeyName, std::string(culture));
}

bool Localization::Contains(std::string_view path) {
    auto& lookup = S().lookup;
    return lookup && !path.empty() && lookup->Contains(path);
}

bool Localization::TryGet(std::string_view path, std::string& value) {
    auto& lookup = S().lookup;
    const std::string* found = lookup && !path.empty() ? lookup->Find(path) : nullptr;
    if (found)
        value = *found;
    else
        value.clear();
    return found != nullptr;
}

std::string Localization::Get(std::string_view path) {
    return Get(path, UI::TextTransform::None, {});
}

std::string Localization::Get(std::string_view path, std::string_view defaultValue) {
    return Get(path, UI::TextTransform::None, defaultValue);
}

std::string Localization::Get(std::string_view path, UI::TextTransform transform) {
    return Get(path, transform, {});
}

// The missing table is checked first, so even an empty path gives NotInitialized then. The
// transform touches found texts only, and an entry with empty text counts as found, so the default
// value does not replace it.
std::string Localization::Get(std::string_view path, UI::TextTransform transform,
                              std::string_view defaultValue) {
    auto& lookup = S().lookup;
    if (!lookup) return std::string(NotInitialized);
    if (path.empty()) return {};
    const std::string* found = lookup->Find(path);
    if (!found) return std::string(defaultValue);
    return LocalizationUtils::ApplyTransform(*found, transform);
}

std::string Localization::Format(std::string_view path, const FormatArg& arg0) {
    return Format(CurrentProvider(), path, {arg0});
}

std::string Localization::Format(std::string_view path, const FormatArg& arg0, const FormatArg& arg1) {
    return Format(CurrentProvider(), path, {arg0, arg1});
}

std::string Localization::Format(std::string_view path, const FormatArg& arg0, const FormatArg& arg1,
                                 const FormatArg& arg2) {
    return Format(CurrentProvider(), path, {arg0, arg1, arg2});
}

std::string Localization::Format(std::string_view path, const std::vector<FormatArg>& args) {
    return Format(CurrentProvider(), path, args);
}

std::string Localization::Format(const FormatProvider& provider, std::string_view path,
                                 const std::vector<FormatArg>& args) {
    if (!Instance()) return std::string(NotInitialized);
    return CompositeFormat::Format(provider, Get(path), args);
}

// The category's form is tried first, with the plain path as fallback: 5 in Polish is "many", so
// the result is "ad_maxreached#many" if the table has it, else "ad_maxreached".
std::string Localization::PluralPath(std::string_view path, double amount) {
    auto& lookup = S().lookup;
    if (!lookup || path.empty()) return std::string(path);
    std::string form =
        fmt::format("{}{}{}", path, PluralRules::SEPARATOR, PluralRules::Category(amount, CurrentCulture()));
    return lookup->Contains(form) ? form : std::string(path);
}

// The amount only selects the form; to appear in the text it must also be among the args.
std::string Localization::FormatPlural(std::string_view path, double amount,
                                       const std::vector<FormatArg>& args) {
    return Format(CurrentProvider(), PluralPath(path, amount), args);
}

const FormatProvider& Localization::CurrentProvider() {
    // Reading the symbols from ICU costs more than a format: kept for the culture last asked for.
    thread_local std::string cachedCulture;
    thread_local FormatProvider cached = FormatProvider::Invariant();
    const std::string& culture = CurrentCulture();
    if (culture.empty()) return FormatProvider::Invariant();
    if (culture != cachedCulture) {
        // Callers hold a reference to this thread's copy, so a call after a language change
        // overwrites what they see. cachedCulture starts empty and empty cultures have returned
        // above, so the first real culture fills the cache.
        cached = FormatProvider::ForCulture(culture);
        cachedCulture = culture;
    }
    return cached;
}

std::string Localization::BuildPath(std::string_view a, std::string_view b) {
    return BuildPath(a, b, {}, {}, {});
}

std::string Localization::BuildPath(std::string_view a, std::string_view b, std::string_view c) {
    return BuildPath(a, b, c, {}, {});
}

std::string Localization::BuildPath(std::string_view a, std::string_view b, std::string_view c,
                                    std::string_view d) {
    return BuildPath(a, b, c, d, {});
}

std::string Localization::BuildPath(std::string_view a, std::string_view b, std::string_view c,
                                    std::string_view d, std::string_view e) {
    std::string path;
    path.reserve(a.size() + b.size() + c.size() + d.size() + e.size());
    path.append(a).append(b).append(c).append(d).append(e);
    return path;
}

void Localization::ResetState() {
    State& s = S();
    // The manager object is only forgotten here, not destroyed, and the stored choice stays.
    s.instance.Reset();
    s.currentLanguage.reset();
    s.lookup.reset();
    ++s.textsVersion;
    sCultureOverride.clear();
}

} // namespace Halverd::Localization
