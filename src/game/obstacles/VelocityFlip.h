// A zone that throws the puck back vertically: below the field's lower band always upwards, above the
// upper band always downwards, in between reversed, each time scaled by 0.5 to 1.2 with a little jitter.
// Its fill fades in over half a second of moving time before its triggers switch on, and out on exit.
#pragma once
#include "game/obstacles/GenericSubObjectItemAbstract.h"
#include "game/obstacles/ObstacleSound.h"
#include <vector>

namespace Engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
} // namespace Engine

namespace Plonkett::Game::Obstacles {

class VelocityFlip : public GenericSubObjectItemAbstract {
public:
    static constexpr float FADE_IN_TIME = 0.5f;
    static constexpr float EXIT_TIME = 1.0f;
    /// Outside |y| <= BAND the flip always sends the puck back towards the middle.
    static constexpr float BAND = 1.0f;

    /// Holds the trigger colliders; switched on only while Active. Not owned.
    Engine::GameObject* m_ColliderContainer = nullptr;
    /// Optional ambient particles and fill; not owned. The fill's opacity scales its authored colour and
    /// that of the sprites below it (outlines, marks), so the whole zone fades as one.
    Engine::ParticleSystem* m_ParticleSystem = nullptr;
    Engine::SpriteRenderer* m_FillSprite = nullptr;
    /// Optional; played on every flip. Not owned.
    ObstacleAudioEvent* m_FlipSound = nullptr;

    void Init() override;
    void EnterObstacle() override;
    void ExitObstacle() override;
    float Timer() const { return mTimer; }

protected:
    void Awake() override { LoadSounds({m_FlipSound}); }
    void OnDestroy() override { UnloadSounds({m_FlipSound}); }
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void SetFill(float opacity);
    void SetColliders(bool on);
    float mTimer = 0.0f;
    struct FadedSprite {
        Engine::SpriteRenderer* sprite;
        float alpha;
    };
    std::vector<FadedSprite> mFill;
};

} // namespace Plonkett::Game::Obstacles
