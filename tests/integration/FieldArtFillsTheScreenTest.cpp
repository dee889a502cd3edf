// Every level on screens of every shape: wherever the camera shows more than the 16:9 field (wider
// screens at the sides, 4:3 and upright ones above and below), the level's own art covers the picture,
// so no bar of the camera's clear colour shows and no wall or rail runs across one.
#include "engine/render/Camera.h"
#include "game/GameLogic.h"
#include "support/RenderedRound.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct ShapeCase {
    const char* level;
    int width, height;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.level << " " << c.width << "x" << c.height;
}

class FieldArt : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FieldArt, CoversEveryPixelOfTheScreen) {
    const ShapeCase c = GetParam();
    int uncovered = -1, firstX = -1, firstY = -1;
    Testing::RenderedRound(c.level, c.width, c.height, 200, [&](int frame) {
        if (frame < 90) return true;
        Plonkett::Game::GameLogic* logic = Plonkett::Game::GameLogic::Instance();
        Engine::Camera* camera = logic ? logic->GameCamera() : nullptr;
        if (!camera) return false;
        // A pixel that changes with the clear colour is one no art covers.
        camera->m_BackgroundColor = Engine::Color::black();
        const Testing::Frame black = Testing::Grab();
        camera->m_BackgroundColor = Engine::Color::white();
        const Testing::Frame white = Testing::Grab();
        EXPECT_EQ(black.width, c.width);
        EXPECT_EQ(black.height, c.height);
        uncovered = 0;
        if (white.rgba.size() != black.rgba.size()) return false;
        for (int y = 0; y < black.height; ++y)
            for (int x = 0; x < black.width; ++x)
                if (black.At(x, y) != white.At(x, y) && uncovered++ == 0) firstX = x, firstY = y;
        return false;
    });
    EXPECT_EQ(uncovered, 0) << "pixels show the clear colour, the first at " << firstX << ", " << firstY;
}

std::vector<ShapeCase> Cases() {
    // 4:3, 16:9, 19.5:9, 21:9 and an upright phone.
    const std::pair<int, int> sizes[] = {{480, 360}, {640, 360}, {780, 360}, {840, 360}, {360, 780}};
    std::vector<ShapeCase> cases;
    for (const char* level : {"Original", "Pinball", "EightBit", "MiniGolf", "Dark"})
        for (auto [w, h] : sizes)
            cases.push_back({level, w, h});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndShape, FieldArt, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.level) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
});

} // namespace
