// One supported language: its display name and the culture code that names its table resource.
#pragma once
#include <string>

namespace Halverd::Localization {

class Language {
public:
    Language() = default;
    Language(std::string name, std::string culture)
        : m_Name(std::move(name)), m_Culture(std::move(culture)) {}

    /// Display name, e.g. "Deutsch".
    const std::string& Name() const { return m_Name; }
    /// Culture code, e.g. "de"; the table is the resource "LanguageLibs/" + this code.
    const std::string& Culture() const { return m_Culture; }

    /// Stands for the language when there is no manager: name "Unknown", culture "en". Made on first use
    /// and shared for the life of the process.
    static const Language& Unknown();

private:
    std::string m_Name;
    std::string m_Culture;
};

} // namespace Halverd::Localization
