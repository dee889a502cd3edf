// The round on tall and large screens, through the real executable offscreen (software renderer): the
// count-down digit there is taller than the glyph atlas, and must still be drawn whole, at its size,
// without the run touching memory outside the atlas (the sanitizer build runs this too).
#include "CommandRun.h"
#include "support/TempDir.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <string>

namespace {

struct WindowCase {
    int width, height;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

/// Rows from the highest to the lowest gold pixel in the middle fifth of the picture's width, where the
/// count-down digit stands (the puck waits off to the side); 0 when there is none.
int GoldSpanInTheMiddle(const std::string& png, int& width, int& height) {
    int n = 0;
    unsigned char* px = stbi_load(png.c_str(), &width, &height, &n, 4);
    if (!px) return 0;
    int top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = width * 2 / 5; x < width * 3 / 5; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
            if (p[0] > 200 && p[1] > 160 && p[2] < 120) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    stbi_image_free(px);
    return bottom >= top ? bottom - top + 1 : 0;
}

class TallWindowRound : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TallWindowRound, CountDownDrawsWholeAtItsSize) {
    const WindowCase c = GetParam();
    Testing::TempDir dir;
    const std::string script = dir.file("script.txt"), shot = dir.file("three.png");
    // The bot holds both zones at once, so "3" shows half a second in.
    std::ofstream(script) << "0.5 shot " << shot << "\n";
    const std::string command =
        std::string(PLONKETT_EXE) + " --headless --bot --seed 3 --scene GameController --level Original" +
        " --width " + std::to_string(c.width) + " --height " + std::to_string(c.height) +
        " --frames 40 --data-dir " + dir.file("data") + " --input-script " + script + " 2>&1";
    const auto [out, status] = Testing::RunCommand(command);
    ASSERT_EQ(status, 0) << out;
    int w = 0, h = 0;
    const int digit = GoldSpanInTheMiddle(shot, w, h);
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    // The digit is about a sixth of the window's height, far beyond the atlas's own share of it.
    EXPECT_GT(digit, c.height / 8) << "the count-down digit is missing or drawn small";
    EXPECT_LT(digit, c.height / 3);
}

INSTANTIATE_TEST_SUITE_P(Windows, TallWindowRound,
                         ::testing::Values(WindowCase{2732, 2048}, WindowCase{3840, 2160},
                                           WindowCase{1920, 2160}),
                         [](const auto& info) {
                             return "W" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
