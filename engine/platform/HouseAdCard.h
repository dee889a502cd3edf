// The house advert's full-screen card: a top-most canvas with a backdrop that takes every tap, a panel,
// and a bar that empties as the count-down runs. The house advert service makes it on Show and
// destroys it when the advert ends.
#pragma once
#include "engine/scene/Component.h"

namespace Engine {

class Image;

class HouseAdCard : public Component {
public:
    /// Makes the card on its own object kept across scene loads; null when no runtime exists.
    static HouseAdCard* Create();
    /// Shows the share of the count-down still to run, in [0, 1].
    void SetRemaining(float fraction);
    float remaining() const;

    /// Above every canvas the game makes.
    static constexpr int SORTING_ORDER = 30000;

private:
    Image* mBar = nullptr;
};

} // namespace Engine
