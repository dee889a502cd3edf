// Switching the game's language from the menu: loads the chosen table, remembers the culture under
// "lang:culture" (written at the next loss of focus), and relabels every text of the loaded scenes at
// once, visible or not, so that nothing keeps the old language.
#pragma once
#include <string_view>

namespace Plonkett::UI {

class LanguageSwitch {
public:
    /// False (and nothing changes) for a culture the game has no language for.
    static bool Apply(std::string_view culture);
    /// Refreshes localized labels, localized texts and every ILocalizedRefresh in the loaded scenes.
    static void RelabelAll();
};

} // namespace Plonkett::UI
