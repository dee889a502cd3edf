// The shared stand-in language.
#include "localization/Language.h"

namespace Halverd::Localization {

const Language& Language::Unknown() {
    static const Language unknown("Unknown", "en");
    return unknown;
}

} // namespace Halverd::Localization
