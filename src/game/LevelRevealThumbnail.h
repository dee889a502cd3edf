// The level picture of the unlock reveal: a tile in the level's colour with its name, covered by a
// padlock while locked. Drawn from shapes; the level select screen has its own, richer thumbnails.
#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/GameLevelId.h"

namespace Engine {
class Label;
class Image;
} // namespace Engine

namespace Plonkett::Game {

class LevelRevealThumbnail : public Engine::Component {
public:
    Engine::Image* m_TileImage = nullptr;
    Engine::Label* m_NameLabel = nullptr;
    Engine::Label* m_DescriptionLabel = nullptr;
    Engine::GameObject* m_Padlock = nullptr;

    /// Shows the level; None shows a grey tile without a name.
    void UpdateDisplay(GameLevelId level, bool locked, bool showDesc);

    GameLevelId level() const { return mLevel; }
    bool locked() const { return mLocked; }
    /// The tile colour of each level.
    static Engine::Color LevelColor(GameLevelId level);

private:
    GameLevelId mLevel = GameLevelId::None;
    bool mLocked = true;
};

} // namespace Plonkett::Game
