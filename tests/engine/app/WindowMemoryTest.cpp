/*
 * Checks that window size and fullscreen state carry over between runs through PlayerPrefs, and
 * that a window opens, renders and takes an icon. The first test writes the stored keys directly
 * and needs no window. The others open one through the engine fixture and close it themselves.
 */
#include "engine/app/WindowMemory.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include <SDL.h>

using namespace Engine;

namespace {
void Store(int w, int h, int fullscreen) {
    PlayerPrefs::SetInt(WindowMemory::WIDTH_KEY, w);
    PlayerPrefs::SetInt(WindowMemory::HEIGHT_KEY, h);
    PlayerPrefs::SetInt(WindowMemory::FULLSCREEN_KEY, fullscreen);
}
} // namespace

TEST(WindowMemory, TheStoredWindowComesBackWithinSaneSizes) {
    struct Case {
        const char* what;
        int storedW, storedH, storedFull;
        int w, h;
        bool fullscreen;
    };
    // Size is judged as a pair: 100000 x 800 falls back to 1280 x 720 although 800 alone would be
    // fine. The fullscreen flag is judged apart from it, so the negative size still comes back
    // fullscreen.
    const Case cases[] = {
        {"a remembered window", 1024, 640, 1, 1024, 640, true},
        {"smaller than the minimum", 200, 100, 0, 1280, 720, false},
        {"absurdly large", 100000, 800, 0, 1280, 720, false},
        {"negative", -5, -5, 1, 1280, 720, true},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so values stored by one can't reach the next.
        Testing::TempPrefs prefs;
        Store(c.storedW, c.storedH, c.storedFull);
        WindowSettings s;
        WindowMemory::Restore(s);
        EXPECT_EQ(s.width, c.w) << c.what;
        EXPECT_EQ(s.height, c.h) << c.what;
        EXPECT_EQ(s.fullscreen, c.fullscreen) << c.what;
    }
    Testing::TempPrefs prefs;
    WindowSettings s;
    WindowMemory::Restore(s);
    EXPECT_EQ(s.width, 1280) << "nothing stored";
    EXPECT_FALSE(s.fullscreen);
}

class WindowRun : public Testing::EngineTest {};

TEST_F(WindowRun, AWindowOnTheOffscreenDriverRendersInSoftware) {
    // The tests run with SDL_VIDEODRIVER=offscreen: a plain windowed open lands there too.
    ASSERT_TRUE(Window::Open({320, 180, false, false})) << Window::lastError();
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(static_cast<SDL_Renderer*>(Window::nativeRenderer()), &info), 0);
    EXPECT_STREQ(info.name, "software");
    Window::Close();
}

TEST_F(WindowRun, TheOpenWindowsSizeIsRememberedForTheNextRun) {
    Testing::TempPrefs prefs;
    ASSERT_TRUE(Window::Open({800, 600, false, true}));
    // Remember is given no size, so it has to run while the window is still open.
    WindowMemory::Remember();
    Window::Close();
    // Reopening the preferences between writing and reading stands for the restart.
    prefs.Reopen();
    WindowSettings next;
    WindowMemory::Restore(next);
    EXPECT_EQ(next.width, 800);
    EXPECT_EQ(next.height, 600);
    EXPECT_FALSE(next.fullscreen);
}

TEST_F(WindowRun, TheIconIsSetFromAPngAndABadFileChangesNothing) {
    Testing::TempDir dir;
    ASSERT_TRUE(Window::Open({320, 320, false, true}));
    // A screenshot of the window serves as a valid PNG, so the test needs no image of its own.
    const std::string png = dir.file("icon.png");
    ASSERT_TRUE(Window::SaveScreenshot(png));
    EXPECT_TRUE(Window::SetIcon(png));
    EXPECT_FALSE(Window::SetIcon(dir.file("missing.png")));
    EXPECT_FALSE(Window::SetIcon(""));
    Window::Close();
    // The same file was accepted above, so only the closed window can explain the refusal.
    EXPECT_FALSE(Window::SetIcon(png)) << "no window, no icon";
}
