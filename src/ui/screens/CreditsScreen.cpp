#include "ui/screens/CreditsScreen.h"

namespace Plonkett::Screens {

CreditsScreen::CreditsScreen() {}

} // namespace Plonkett::Screens
