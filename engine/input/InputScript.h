// A script of timed input for black-box runs (--input-script FILE): touches, mouse, keys, pad buttons,
// screenshots and quit, one command a line, read whole before the run so that a mistake stops it before
// it starts. Positions are fractions of the screen from its top-left corner (x right, y down), as SDL
// reports touches.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ScriptCommand {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        Tap,
        Key,
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        Pad,
        Shot,
        Quit
    };

    /// Seconds of game time since the run started (unscaled: a time scale of 0 does not hold it back).
    double time = 0.0;
    Kind kind = Kind::Quit;
    /// Finger number of touches (the script's own; the engine gives the finger its id).
    int finger = 0;
    /// MouseButton::Left or Right for mouse buttons, a PadButton for pad.
    int button = 0;
    /// SDL key code and scan code of key commands.
    int32_t key = 0;
    int32_t scancode = 0;
    /// Fractions of the screen from the top-left, in [0, 1].
    float x = 0.0f;
    float y = 0.0f;
    /// PNG file of a shot.
    std::string file;
    /// Line of the script, from 1.
    int line = 0;
};

class InputScript {
public:
    /// A parsed script, or the message of its first error ("input script NAME:LINE: what is wrong").
    struct Result;

    /// Parses the text of a script; `name` stands for the file in error messages.
    static Result Parse(std::string_view text, std::string_view name);
    /// Reads and parses a file.
    static Result Load(const std::string& path);

    /// Commands in time order (the order of the file).
    const std::vector<ScriptCommand>& commands() const { return mCommands; }
    /// Some command writes a screenshot, so the run needs something to render to.
    bool takesShots() const;

private:
    std::vector<ScriptCommand> mCommands;
};

struct InputScript::Result {
    InputScript script;
    /// Empty when the script parsed.
    std::string error;
    bool ok() const { return error.empty(); }
};

} // namespace Engine
