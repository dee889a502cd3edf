#include "game/PuckPathPredictor.h"
#include <gtest/gtest.h>

using Engine::Vector2;
using Plonkett::Game::PredictCrossing;

TEST(PuckPathPredictor, FoldsThePathAtTheWalls) {
    struct Case {
        Vector2 position, velocity;
        float y, time;
    };
    // Walls at +-4 (for the centre); the line at x = 8.
    const Case cases[] = {
        {{0, 0}, {8, 0}, 0.0f, 1.0f},   // straight across
        {{0, 0}, {8, 2}, 2.0f, 1.0f},   // no bounce
        {{0, 0}, {8, 6}, 2.0f, 1.0f},   // one bounce off the top: 6 -> 4 - 2
        {{0, 0}, {8, -6}, -2.0f, 1.0f}, // one bounce off the bottom
        {{0, 3}, {4, 8}, 3.0f, 2.0f},   // 16 up: 1 to the top, 8 down to the bottom, 7 up
        {{-8, 0}, {4, 16}, 0.0f, 4.0f}, // four half-periods: back at the start height
    };
    for (const Case& c : cases) {
        auto crossing = PredictCrossing(c.position, c.velocity, 8.0f, 4.0f);
        ASSERT_TRUE(crossing.coming);
        EXPECT_NEAR(crossing.time, c.time, 1e-4f);
        EXPECT_NEAR(crossing.y, c.y, 1e-4f) << "from " << c.position.y << " with vy " << c.velocity.y;
    }
}

TEST(PuckPathPredictor, APuckMovingAwayOrStillIsNotComing) {
    EXPECT_FALSE(PredictCrossing({0, 0}, {-8, 1}, 8.0f, 4.0f).coming);
    EXPECT_FALSE(PredictCrossing({0, 0}, {0, 5}, 8.0f, 4.0f).coming);
    EXPECT_FALSE(PredictCrossing({9, 0}, {3, 0}, 8.0f, 4.0f).coming) << "already past the line";
    EXPECT_TRUE(PredictCrossing({0, 0}, {-8, 1}, -8.0f, 4.0f).coming);
}
