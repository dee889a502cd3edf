// The plural category a culture gives a number ("one", "few", "many", "other", ...), read from ICU, and
// the table path of the matching form: a text with a count keeps its forms as "path#category" beside
// the plain "path", which stands for every category the table does not list.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Halverd::Localization {

class PluralRules {
public:
    /// Separates a path from the plural category of one of its forms.
    static constexpr char SEPARATOR = '#';

    /// The category of the amount in the culture ("one" for 1 in English, "few" for 22 in Polish);
    /// "other" for a culture ICU cannot read.
    static std::string Category(double amount, std::string_view culture);
    /// Every category the culture knows, "other" among them.
    static std::vector<std::string> Categories(std::string_view culture);
};

} // namespace Halverd::Localization
