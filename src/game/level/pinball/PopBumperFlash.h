// Makes a pop bumper answer a hit with light: its cap flashes bright and the table's lamps around it
// pulse. Like the other flashes it fades only while the round animates.
#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Plonkett::Game::Level::Pinball {

class TableLights;

class PopBumperFlash : public Engine::Component {
public:
    /// The bright cap on top of the bumper; its colour at start is its resting colour. Not owned.
    Engine::SpriteRenderer* m_Cap = nullptr;
    Engine::Color m_FlashColor = Engine::Color::white();
    /// How far the cap goes towards m_FlashColor over seconds since the hit.
    Engine::AnimationCurve m_FlashCurve;
    /// The table's lamps; the nearest TableLights above the bumper when not set.
    Engine::Ref<TableLights> m_Table;

    /// True from a hit until the cap is back to rest.
    bool flashing() const { return mFlashing; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    void Apply();

    Engine::Color mRestColor;
    float mTimer = 0.0f;
    bool mFlashing = false;
};

} // namespace Plonkett::Game::Level::Pinball
