// A test language made from the English table: every text about 40 % longer, its letters accented and
// the whole in brackets, with placeholders ("{0}") and markup ("<color=…>") left as they are. It shows at
// a glance which text comes from the tables, which is built in code, and which does not fit its box.
#pragma once
#include <string>
#include <string_view>

namespace Halverd::Localization {

class PseudoLocale {
public:
    /// The culture code of the language ("pseudo"); its table is built from the English one.
    static constexpr std::string_view CULTURE = "pseudo";
    /// The culture whose table the language is made from.
    static constexpr std::string_view SOURCE_CULTURE = "en";
    /// The text as the language shows it.
    static std::string Text(std::string_view english);
};

} // namespace Halverd::Localization
