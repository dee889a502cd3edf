// One finger of the `player` bot skill: a person holding a paddle on a touch screen. It sees where the
// puck will cross the paddle's line, notices when that changes, answers after a reaction time drawn per
// reaction, and drags the paddle there with a finger of finite speed and acceleration, missing its aim by
// an error that grows with the distance moved. A course change inside an obstacle can catch its attention
// out and be answered a second reaction time later. Its numbers and their sources are in
// docs/player-bot.md. All of its dice are the generator it is given.
#pragma once
#include <random>

namespace Plonkett::Game {

struct PlayerFingerModel {
    /// Median and spread (of the natural log) of the reaction time, seconds; lognormal, clamped.
    float reactionMedian = 0.25f;
    float reactionLogSpread = 0.2f;
    float reactionMin = 0.15f;
    float reactionMax = 0.6f;
    /// A change of the predicted crossing smaller than this (world units) goes unnoticed.
    float noticeShift = 0.3f;
    /// Chance that a course change inside an obstacle catches attention out: one more reaction time.
    float caughtOutChance = 0.25f;
    /// Finger limits in world units (the field's 10 units are about 68 mm of a phone's glass).
    float maxSpeed = 30.0f;
    float maxAcceleration = 140.0f;
    /// Aim error (standard deviation, world units): a floor plus a share of the distance to travel.
    float aimErrorFloor = 0.2f;
    float aimErrorPerUnit = 0.06f;
};

/// What the eye takes in this frame.
struct PlayerSighting {
    /// Where the puck will cross the paddle's line, or where the finger waits when none is coming.
    float targetY = 0.0f;
    /// The puck is among the pieces of an obstacle on the field.
    bool insideObstacle = false;
};

class PlayerFinger {
public:
    explicit PlayerFinger(std::mt19937& dice, PlayerFingerModel model = {}) : mDice(dice), mModel(model) {}

    /// One frame of `dt` seconds; returns the finger's height.
    float Step(float dt, const PlayerSighting& seen);
    float position() const { return mPosition; }
    float velocity() const { return mVelocity; }
    /// Where the finger is heading (the aim with its error).
    float aim() const { return mAim; }
    /// Reactions answered so far, and how many of them were caught out.
    int reactions() const { return mReactions; }
    int caughtOut() const { return mCaughtOut; }
    /// Puts the finger down at a height, at rest, with nothing to answer.
    void Place(float y);

    /// A reaction time drawn from the model.
    float DrawReaction();

private:
    float Uniform();
    float Normal();
    void Move(float dt);

    std::mt19937& mDice;
    PlayerFingerModel mModel;
    float mPosition = 0.0f;
    float mVelocity = 0.0f;
    float mAim = 0.0f;
    /// The crossing the current plan was made from.
    float mPlannedFrom = 0.0f;
    bool mPending = false;
    /// Seconds until the pending reaction is answered.
    float mUntilAnswer = 0.0f;
    int mReactions = 0;
    int mCaughtOut = 0;
};

} // namespace Plonkett::Game
