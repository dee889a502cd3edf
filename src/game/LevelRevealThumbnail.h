// The level picture of the unlock reveal: a tile in the level's colour framing the level's own picture
// (the one its level-select card shows) and its name, veiled and covered by a padlock while locked.
#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/GameLevelId.h"
#include <vector>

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
    /// Dims the picture while locked; optional.
    Engine::GameObject* m_Veil = nullptr;
    struct Picture {
        GameLevelId level = GameLevelId::None;
        Engine::GameObject* art = nullptr;
    };
    /// One picture per level; only the shown level's is active. Not owned.
    std::vector<Picture> m_Pictures;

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
