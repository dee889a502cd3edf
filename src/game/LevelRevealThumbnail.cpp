/*
 * Turns a level id and a locked flag into the look of the reveal tile: colour, name, optional
 * description, padlock, veil and picture. UpdateDisplay sets all of them in one call, so a tile
 * can be reused for another level, and each widget is optional.
 */
#include "game/LevelRevealThumbnail.h"
#include "engine/render/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "localization/Localization.h"

namespace Plonkett::Game {

using Halverd::Localization::Localization;

Engine::Color LevelRevealThumbnail::LevelColor(GameLevelId level) {
    switch (level) {
    case GameLevelId::Original:
        return Engine::Color::FromRGB(0x2A4BD7);
    case GameLevelId::Pinball:
        return Engine::Color::FromRGB(0x1F7A4D);
    case GameLevelId::EightBit:
        return Engine::Color::FromRGB(0xC8377E);
    case GameLevelId::MiniGolf:
        return Engine::Color::FromRGB(0x5DAA3A);
    case GameLevelId::Dark:
        return Engine::Color::FromRGB(0x2B2540);
    default:
        return Engine::Color::FromRGB(0x55596A);
    }
}

void LevelRevealThumbnail::UpdateDisplay(GameLevelId level, bool locked, bool showDesc) {
    mLevel = level;
    mLocked = locked;
    // An empty name stands for None and keeps the lookups below from asking for a key that ends in
    // nothing.
    const std::string name = level == GameLevelId::None ? std::string{} : ToString(level);
    Engine::Color tile = LevelColor(level);
    // Moves the colour six tenths of the way to a dark one: a blue channel of 215 heads for 48 and
    // ends near 115.
    if (locked) tile = Engine::Color::Lerp(tile, Engine::Color::FromRGB(0x202230), 0.6f);
    if (m_TileImage) m_TileImage->SetColor(tile);
    if (m_NameLabel) m_NameLabel->SetText(name.empty() ? "" : Localization::Get("level_name_" + name));
    if (m_DescriptionLabel) {
        m_DescriptionLabel->gameObject()->SetActive(showDesc && !name.empty());
        if (showDesc && !name.empty())
            m_DescriptionLabel->SetText(Localization::Get("level_lockdesc_" + name));
    }
    if (m_Padlock) m_Padlock->SetActive(locked);
    if (m_Veil) m_Veil->SetActive(locked);
    for (const Picture& picture : m_Pictures)
        if (picture.art) picture.art->SetActive(picture.level == level);
}

} // namespace Plonkett::Game
