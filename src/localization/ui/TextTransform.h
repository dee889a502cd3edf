// The case transforms that lookups and localized labels can apply to a text.
#pragma once

namespace Halverd::Localization::UI {

/// Case transform applied to looked-up text; the values are stored in scene data.
enum class TextTransform { None = 0, LowerCase = 1, UpperCase = 2, TitleCase = 3 };

} // namespace Halverd::Localization::UI
