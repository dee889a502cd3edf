// Input scripts: what each line means, every mistake named with its file and line, and a script played
// frame by frame through the SDL translation into the input state the game reads.
#include "engine/input/InputScript.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTestSupport.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Engine;
using Kind = ScriptCommand::Kind;

namespace {

// Gives a command as one line of text, so that a whole script can be compared as a list of
// strings. The {:g} format drops trailing zeros, which makes "4e0" come out as 4 and ".5" as 0.5.
std::string Describe(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
        // The digit after "touch" is the enum value itself, so the expected 0, 1 and 2 hold only
        // while TouchDown, TouchMove and TouchUp are the first three kinds, in that order.
        return fmt::format("{:g} touch{} {} {:g},{:g}", c.time, static_cast<int>(c.kind), c.finger, c.x, c.y);
    case Kind::Tap:
    case Kind::MouseMove:
        return fmt::format("{:g} {} {:g},{:g}", c.time, c.kind == Kind::Tap ? "tap" : "mousemove", c.x, c.y);
    case Kind::MouseDown:
    case Kind::MouseUp:
        return fmt::format("{:g} mouse{} {} {:g},{:g}", c.time, c.kind == Kind::MouseDown ? "down" : "up",
                           c.button, c.x, c.y);
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp:
        // The digit counts from Kind::Key, giving 0 for key, 1 for keydown and 2 for keyup, so
        // these three must stay next to each other in the enum. Key code and scancode are both
        // printed because a command carries both and they have to name the same key.
        return fmt::format("{:g} key{} {} {}", c.time, static_cast<int>(c.kind) - static_cast<int>(Kind::Key),
                           SDL_GetKeyName(c.key), SDL_GetScancodeName(static_cast<SDL_Scancode>(c.scancode)));
    case Kind::Pad:
        return fmt::format("{:g} pad {}", c.time, c.button);
    case Kind::Shot:
        return fmt::format("{:g} shot [{}]", c.time, c.file);
    case Kind::Quit:
        return fmt::format("{:g} quit", c.time);
    }
    // Reached only by a kind that has no case above; its empty text would then fail the
    // comparison.
    return {};
}

// The script mixes the forms a line may take: a tab before the time, a carriage return at the end,
// several commands at one time and a last line with no newline. A # after a space starts a
// comment, while the one inside "menu#1.png" belongs to the file name, which may hold spaces too.
// Key names match in either case.
TEST(InputScript, ReadsEveryCommandWithCommentsBlankLinesAndCrLf) {
    const auto result = InputScript::Parse("# a whole-line comment\n"
                                           "\n"
                                           "0 down 0 0.25 .5   # hold the left half\n"
                                           "0.5 move 0 0.3 0.5\r\n"
                                           "0.5 up 0 0.3 0.5\n"
                                           "1 tap 1 0\n"
                                           "1.25 key Escape\n"
                                           "1.5 keydown left shift\n"
                                           "1.5 keyup Left Shift\n"
                                           "2 mousedown right 0.5 0.75\n"
                                           "2 mouseup left 0.5 0.75\n"
                                           "2 mousemove 0 1\n"
                                           "\t3   pad dpup\n"
                                           "3.5 shot out dir/menu#1.png\n"
                                           "4e0 quit",
                                           "s.txt");
    ASSERT_TRUE(result.ok()) << result.error;
    std::vector<std::string> got;
    for (const ScriptCommand& c : result.script.commands())
        got.push_back(fmt::format("{}: {}", c.line, Describe(c)));
    // Buttons come out as numbers: left is 0, right is 1, and dpup is 11, SDL's own number for
    // that controller button.
    const std::vector<std::string> expected = {"3: 0 touch0 0 0.25,0.5",
                                               "4: 0.5 touch1 0 0.3,0.5",
                                               "5: 0.5 touch2 0 0.3,0.5",
                                               "6: 1 tap 1,0",
                                               "7: 1.25 key0 Escape Escape",
                                               "8: 1.5 key1 Left Shift Left Shift",
                                               "9: 1.5 key2 Left Shift Left Shift",
                                               "10: 2 mousedown 1 0.5,0.75",
                                               "11: 2 mouseup 0 0.5,0.75",
                                               "12: 2 mousemove 0,1",
                                               "13: 3 pad 11",
                                               "14: 3.5 shot [out dir/menu#1.png]",
                                               "15: 4 quit"};
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(result.script.takesShots());
    EXPECT_FALSE(InputScript::Parse("1 tap 0.5 0.5", "s").script.takesShots());
}

// Messages are compared in full, so a change of wording in the parser has to be made here too. The
// table leaves out the "input script " prefix, which the loop adds.
TEST(InputScript, AMistakeNamesTheFileLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Some neighbouring cases differ on purpose. 1e400 overflows a double and counts as no number,
    // while 1e300 is a number but lies beyond the 86400 second limit. Command names are
    // case-sensitive, so "Tap" is unknown, though key names are not. Whether a finger is down is
    // tracked from line to line, so an up is wrong without an earlier down, and so is a second
    // down without an up between.
    const Case cases[] = {
        {"1 jump", "s.txt:1: unknown command 'jump'"},
        {"# setup\n\n1 Tap 0.5 0.5", "s.txt:3: unknown command 'Tap'"},
        {"soon quit", "s.txt:1: 'soon' is not a number (the time in seconds)"},
        {"nan quit", "s.txt:1: 'nan' is not a number (the time in seconds)"},
        {"inf quit", "s.txt:1: 'inf' is not a number (the time in seconds)"},
        {"1e400 quit", "s.txt:1: '1e400' is not a number (the time in seconds)"},
        {"1s quit", "s.txt:1: '1s' is not a number (the time in seconds)"},
        {"-1 quit", "s.txt:1: the time -1 is negative"},
        {"1e300 quit", "s.txt:1: the time 1e+300 is beyond a day of game time (86400 seconds)"},
        {"86400.5 quit", "s.txt:1: the time 86400.5 is beyond a day of game time (86400 seconds)"},
        {"2 quit\n1 quit", "s.txt:2: the time 1 comes before the previous command's 2"},
        {"1", "s.txt:1: a command must follow the time"},
        {"1 tap 0.5", "s.txt:1: tap needs <x> <y>"},
        {"1 tap 1.5 0.5", "s.txt:1: x 1.5 is outside the screen (0 to 1 from the top-left)"},
        {"1 tap 0.5 -0.1", "s.txt:1: y -0.1 is outside the screen (0 to 1 from the top-left)"},
        {"1 tap 0.5 nan", "s.txt:1: 'nan' is not a number (y as a fraction of the screen)"},
        {"1 tap 0.5 0.5 0.5", "s.txt:1: unexpected '0.5' after tap"},
        {"1 down", "s.txt:1: down needs <finger> <x> <y>"},
        {"1 down -1 0.5 0.5", "s.txt:1: '-1' is not a finger number (0, 1, 2, ...)"},
        {"1 down 1.5 0.5 0.5", "s.txt:1: '1.5' is not a finger number (0, 1, 2, ...)"},
        {"1 move 0 0.5 0.5", "s.txt:1: finger 0 is not down"},
        {"1 down 0 .5 .5\n1 up 0 .5 .5\n2 up 0 .5 .5", "s.txt:3: finger 0 is not down"},
        {"1 down 2 .5 .5\n2 down 2 .5 .5", "s.txt:2: finger 2 is already down"},
        {"1 key", "s.txt:1: key needs an SDL key name (Escape, Return, A, ...)"},
        {"1 keydown Nope",
         "s.txt:1: unknown key 'Nope' (SDL key names: Escape, Return, Space, A, Left, ...)"},
        {"1 mousedown middle 0.5 0.5", "s.txt:1: 'middle' is not a mouse button (left or right)"},
        {"1 mouseup left", "s.txt:1: mouseup needs left|right <x> <y>"},
        {"1 mousemove 0.5", "s.txt:1: mousemove needs <x> <y>"},
        {"1 pad", "s.txt:1: pad needs a pad button (a, b, x, y, back, start, dpup, ...)"},
        {"1 pad z", "s.txt:1: unknown pad button 'z' (a, b, x, y, back, start, dpup, dpdown, dpleft, ...)"},
        {"1 pad a b", "s.txt:1: unexpected 'b' after pad"},
        {"1 shot", "s.txt:1: shot needs a file name ending in .png"},
        {"1 shot menu.jpg", "s.txt:1: shot needs a file name ending in .png"},
        {"1 quit now", "s.txt:1: unexpected 'now' after quit"},
    };
    for (const Case& c : cases) {
        const auto result = InputScript::Parse(c.text, "s.txt");
        EXPECT_EQ(result.error, std::string("input script ") + c.error) << c.text;
        EXPECT_TRUE(result.script.commands().empty()) << c.text;
    }
}

TEST(InputScript, AHugeLineIsEchoedAsAShortExcerpt) {
    // Ten mebibytes in one word, tried as the command, as the time and as a surplus argument,
    // since each of these is echoed by a different message.
    const std::string word(10 * 1024 * 1024, 'x');
    for (const std::string& line : {"1 " + word, word + " quit", "1 tap 0.5 0.5 " + word})
        EXPECT_EQ(InputScript::Parse(line, "s.txt").error.find("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"),
                  std::string::npos)
            << line.substr(0, 20);
    // The 40th byte is the second half of an "é": the excerpt stops before the letter.
    const std::string at = "1 down " + std::string(39, '7') + "\xC3\xA9" + word + " 0.5 0.5";
    // The word is 39 sevens, two bytes of "é" and 10485760 x's, so the message reports 10485801
    // bytes. A cut after 40 bytes would keep half of the letter and leave invalid UTF-8 in the
    // error, so the excerpt ends after the sevens.
    EXPECT_EQ(InputScript::Parse(at, "s.txt").error, "input script s.txt:1: '" + std::string(39, '7') +
                                                         "...' (" + std::to_string(41 + word.size()) +
                                                         " bytes) is not a finger number (0, 1, 2, ...)")
        << "cut at a character boundary, with the word's size";
}

// The error names the path without a line number, as no line was read. The folder is a case of its
// own because on POSIX systems opening a directory for reading can succeed and only the read
// fails.
TEST(InputScript, AFileThatCannotBeReadIsAnError) {
    const auto missing = InputScript::Load("/no/such/folder/script.txt");
    EXPECT_EQ(missing.error, "input script /no/such/folder/script.txt: cannot be read");
    EXPECT_FALSE(InputScript::Load("/tmp").ok()) << "a folder is not a script";
}

class InputScriptPlayback : public Testing::EngineTest {
protected:
    /// Plays the script and returns the input state of every frame in which it changed, as
    /// "frame: description".
    std::vector<std::string> Play(std::string_view text, int frames) {
        // The check is an EXPECT because gtest's ASSERT macros can't be used in a function that
        // returns a value. After a failed parse the play goes on with an empty script.
        auto parsed = InputScript::Parse(text, "s");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        auto owned = std::make_unique<InputScriptPlayer>(std::move(parsed.script));
        // The runtime takes ownership on the next line, so the plain pointer is taken before the
        // move. It is valid only as long as the runtime keeps the system. A second Play in one
        // test would add another player beside the first and point here at the new one.
        player = owned.get();
        runtime.AddSystem(std::move(owned));
        std::vector<std::string> changes;
        std::string last;
        // Counting from 1 makes f the number of steps done, so a command due at 0.05 s shows up as
        // frame 3 at 60 frames a second. The loop ends early once the script quits.
        for (int f = 1; f <= frames && !runtime.quitRequested(); ++f) {
            Step();
            const std::string now = Testing::Describe(runtime.GetSystem<InputSystem>().state());
            // Since last starts empty, idle frames before the first input are left out. An entry
            // such as "10: " means that everything was released in that frame.
            if (now != last) changes.push_back(fmt::format("{}: {}", f, now));
            last = now;
        }
        return changes;
    }
    InputScriptPlayer* player = nullptr;
};

// The headless screen is 1280 x 720; frame n ends at n/60 s of game time.
TEST_F(InputScriptPlayback, EachCommandReachesTheInputStateInTheFrameItIsDue) {
    // Script positions are fractions from the top-left, while the input state has y going up from
    // the bottom. The tap at 0.75, 0.25 is 960 across and 180 down, which reads as 960,540. Mouse
    // positions are whole pixels reported at their centre, so 0.5, 0.25 gives pixel 640,180 and
    // reads as 640.5,539.5.
    const auto changes = Play("0.05 down 0 0.25 0.5\n"
                              "0.1 move 0 0.5 0.5\n"
                              "0.15 up 0 0.5 0.5\n"
                              "0.2 key Escape\n"
                              "0.2 mousedown right 0.5 0.25\n"
                              "0.25 mouseup right 0.5 0.25\n"
                              "0.3 pad a\n"
                              "0.35 tap 0.75 0.25\n",
                              30);
    // A key, pad or tap command is a press and a release, so it takes two frames. Escape is due at
    // 0.2 s, goes down in frame 12 and up in 13. The mouse press due at the same time comes after
    // it in the script and so is seen in frame 13 as well.
    const std::vector<std::string> expected = {
        "3: T0:Began@320,360",
        "4: T0:Stationary@320,360",
        "6: T0:Moved@640,360",
        "7: T0:Stationary@640,360",
        "9: T0:Ended@640,360",
        "10: ",
        // A press and its release never land in one frame; the mouse waits behind the key's release.
        "12: K:Escape:Down,Held",
        "13: M1:Down,Held@640.5,539.5 K:Escape:Up",
        "14: M1:Held@640.5,539.5",
        "15: M1:Up@640.5,539.5",
        "16: ",
        "18: P0:Down,Held",
        "19: P0:Up",
        "20: ",
        "21: T0:Began@960,540",
        "22: T0:Ended@960,540",
        "23: ",
    };
    EXPECT_EQ(changes, expected);
    // The last command is due at 0.35 s, frame 21, and its release follows in 22, well within the
    // 30 frames played.
    EXPECT_TRUE(player->finished());
}

TEST_F(InputScriptPlayback, QuitEndsTheRunWithTheScriptAsItsReasonAndTimeScaleDoesNotHoldItBack) {
    // Scaled time stands still at 0, so the script can reach its quit only if the player follows
    // unscaled time.
    Time::state().timeScale = 0.0f;
    Play("0.5 quit\n", 60);
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(runtime.GetSystem<InputSystem>().quitReason(), "script");
    // 0.5 s at 60 frames a second is 30 frames, half of the 60 allowed, so the quit and not the
    // frame limit ended the loop. The absolute count relies on the test starting at frame 0.
    EXPECT_EQ(Time::frameCount(), 30);
}

TEST_F(InputScriptPlayback, AShotWithoutAnythingRenderedIsReportedAndThePlayGoesOn) {
    LogCapture log;
    // Both commands are due in the first frame. The shot fails there since nothing was drawn, and
    // the key still goes down one frame later, so a failure neither stops the script nor drops
    // what follows.
    const auto changes = Play("0 shot nowhere.png\n0 key A\n", 3);
    EXPECT_EQ(player->failedShots(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "input script: could not write the shot nowhere.png"), 1);
    // This has to be an ASSERT, as calling front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), "2: K:A:Down,Held") << "input behind a shot waits for the next frame";
}

} // namespace
