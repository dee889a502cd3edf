// The house advert's full-screen card: a top-most canvas with a backdrop that takes every tap, a panel
// that advertises the game (its name, a line about it and a small picture of its field drawn from
// shapes), and a bar that empties as the count-down runs. The house advert service makes it on Show and
// destroys it when the advert ends.
#pragma once
#include "engine/scene/Component.h"
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Image;
class Label;

class HouseAdCard : public Component {
public:
    /// Looks a text of the card up by key; gets the English text to fall back on.
    using TextSource = std::function<std::string(std::string_view key, std::string_view fallback)>;

    /// Makes the card on its own object kept across scene loads; null when no runtime exists.
    static HouseAdCard* Create();
    /// Where the card's texts come from from now on (a game hands in its language tables); empty keeps
    /// the English texts.
    static void SetTextSource(TextSource source);
    /// Shows the share of the count-down still to run, in [0, 1].
    void SetRemaining(float fraction);
    float remaining() const;
    const Label* title() const { return mTitle; }
    const Label* text() const { return mText; }

    /// Above every canvas the game makes.
    static constexpr int SORTING_ORDER = 30000;

private:
    Image* mBar = nullptr;
    Label* mTitle = nullptr;
    Label* mText = nullptr;
};

} // namespace Engine
