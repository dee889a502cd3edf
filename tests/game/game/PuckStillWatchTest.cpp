// The still-puck watch of the run summary: it counts only moving time, and only while a puck covers less
// than a tenth of its launch speed.
#include "game/PuckStillWatch.h"
#include "game/GameLevel.h"
#include "game/Puck.h"
#include "game/obstacles/ObstacleRound.h"

using namespace Plonkett::Game;

namespace {

class PuckStillWatchTest : public Testing::ObstacleRoundTest {
protected:
    PuckStillWatch* watch() const { return logic()->CurrentLevelData()->GetComponent<PuckStillWatch>(); }
    Puck* puck() const { return logic()->ActivePucks().front(); }
};

TEST_F(PuckStillWatchTest, ItMeasuresTheLongestSpanOfMovingTimeAPuckStoodStill) {
    StartWithPieces([](Engine::GameObject*) {});
    ASSERT_NE(watch(), nullptr);
    Step(60); // at rest before play: not moving time
    EXPECT_FLOAT_EQ(watch()->LongestStillSeconds(), 0.0f);
    logic()->SetIsMoving(true);
    Step(60);
    EXPECT_LT(watch()->LongestStillSeconds(), 0.1f) << "a flying puck is not still";
    puck()->SetMotionLocked(true); // held, as by a mechanism
    Step(90);
    EXPECT_NEAR(watch()->LongestStillSeconds(), 1.5f, 0.05f);
    puck()->SetMotionLocked(false);
    Step(60);
    puck()->SetMotionLocked(true);
    Step(30);
    EXPECT_NEAR(watch()->LongestStillSeconds(), 1.5f, 0.05f) << "the longest span is kept";
}

} // namespace
