// A component whose texts are composed in code (names with numbers, lock hints) and must be composed
// again when the player switches language while it is on screen.
#pragma once

namespace Plonkett::UI {

class ILocalizedRefresh {
public:
    virtual ~ILocalizedRefresh() = default;
    virtual void RefreshTexts() = 0;
};

} // namespace Plonkett::UI
