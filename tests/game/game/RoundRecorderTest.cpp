// The balance record's loss accounting: a lost multi-ball extra costs no life, starts no clock and is
// charged to no obstacle; a lost life is charged to the obstacle on the field, or counted as lost with
// none.
#include "game/RoundRecorder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Record = Plonkett::Game::RoundRecorder::Record;

TEST(RoundRecorder, OnlyLossesThatLeaveNoPuckCostLivesAndStartTheFirstLossClock) {
    struct Loss {
        float seconds;
        bool lifeLost;
        std::string onField;
    };
    struct Case {
        const char* name;
        std::vector<Loss> losses;
        float firstLoss;
        int lives, withoutObstacle, extras, chargedToTargets;
    };
    const Case cases[] = {
        {"multi-ball extras only", {{12.0f, false, "Targets"}, {14.0f, false, "Targets"}}, -1.0f, 0, 0, 2, 0},
        {"extras before the first life",
         {{12.0f, false, "Targets"}, {30.0f, true, "Targets"}, {50.0f, true, ""}},
         30.0f,
         2,
         1,
         1,
         1},
        {"a life with no obstacle on the field", {{8.0f, true, ""}}, 8.0f, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Record r;
        for (const Loss& l : c.losses)
            r.NoteLoss(l.seconds, l.lifeLost, l.onField);
        EXPECT_FLOAT_EQ(r.firstLossSeconds, c.firstLoss) << c.name;
        EXPECT_EQ(r.livesLost, c.lives) << c.name;
        EXPECT_EQ(r.livesLostWithoutObstacle, c.withoutObstacle) << c.name;
        EXPECT_EQ(r.extrasLost, c.extras) << c.name;
        const auto targets = r.obstacles.find("Targets");
        EXPECT_EQ(targets == r.obstacles.end() ? 0 : targets->second.pucksLost, c.chargedToTargets) << c.name;
        EXPECT_EQ(r.obstacles.count(""), 0u) << c.name << ": no obstacle is not an obstacle";
    }
}
