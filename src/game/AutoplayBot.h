// Plays both paddles as two virtual fingers: each holds its touch zone and steers its paddle towards
// the most urgent puck coming its way. Its skill sets how it reads the puck (present height, or the
// crossing predicted with wall bounces), how late it reacts and how far its aim strays, so that it can
// be beaten; the player skill instead moves each paddle with a PlayerFinger. In extreme mode it instead slams
// each paddle against the wall on the puck's side, the hardest case for the level geometry. It lives across
// scene changes and holds the zones of whichever round is shown.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/BotSkill.h"
#include "game/PlayerFinger.h"
#include <cstdint>
#include <memory>
#include <random>

namespace Engine {
class Collider2D;
}

namespace Plonkett::Game {

class Paddle;
class Puck;

class AutoplayBot : public Engine::Component {
public:
    /// Finger ids of the virtual pointers, far above what a real screen reports.
    static constexpr int LEFT_FINGER = 40;
    static constexpr int RIGHT_FINGER = 41;

    BotSkill m_Skill = BotSkill::Medium;
    bool m_Extremes = false;

    /// The dice are seeded from the run's seed, so a seed gives the same mistakes.
    void Start() override;
    /// The fingers go down once a round is there and no curtain covers it, and up when it is gone.
    void Update() override;
    void OnDisable() override;

private:
    void Press();
    void Release();
    void LiftFingers();
    /// A panel that took over the screen freed the zones; lift and press the fingers again.
    void Retouch();
    struct Side {
        float aim = 0.0f;
        /// Error of the current approach, in world units.
        float error = 0.0f;
        const Puck* approaching = nullptr;
        /// The paddle's collider, found once per paddle rather than every frame.
        Engine::Ref<const Paddle> paddle;
        Engine::Ref<Engine::Collider2D> box;
        /// The player skill's finger on this side.
        std::unique_ptr<PlayerFinger> finger;
    };
    /// The paddle's collider, or null.
    Engine::Collider2D* Box(const Paddle* paddle, Side& side);
    float Aim(const Paddle* paddle, Side& side);
    float DrawError(float halfHeight);
    /// The player skill's finger answers what it sees this frame.
    float PlayerAim(Side& side, float target, bool insideObstacle);

    Side mLeft;
    Side mRight;
    bool mHolding = false;
    bool mLifted = false;
    float mRetouchWait = 0.0f;
    /// The bot's own dice, so that its mistakes do not shift the round's random sequence.
    std::mt19937 mDice{1u};
};

} // namespace Plonkett::Game
