// Plays an input script in game time. At the start of each frame the input that is due goes through the
// SDL backend's translation as the SDL events a device would send (fingers as touches, the mouse as the
// mouse, keys as keys), so scripted runs take the game's real input paths; at the end of the frame the
// shots that are due are read back from the frame just before it is presented, and a due quit ends the
// run.
#pragma once
#include "engine/core/System.h"
#include "engine/input/InputScript.h"
#include <cstddef>

namespace Engine {

class InputSystem;

class InputScriptPlayer : public System {
public:
    explicit InputScriptPlayer(InputScript script);

    /// Before the input system, so that scripted events are applied in the frame they are due.
    int order() const override { return -110; }
    /// Submits the touches, mouse, keys and pad buttons due by now (unscaled game time) and asks the
    /// window for a due shot of this frame.
    void BeginFrame() override;
    /// Reports the shots that could not be written and quits (reason "script") at a due quit.
    void EndFrame() override;

    /// Every command has been played.
    bool finished() const { return mNext >= mScript.commands().size(); }
    /// Shots that could not be written.
    int failedShots() const { return mFailedShots; }

private:
    bool Due() const;
    /// Sends one input command through the SDL translation.
    void Play(const ScriptCommand& command, InputSystem& input);

    InputScript mScript;
    size_t mNext = 0;
    int mFailedShots = 0;
};

} // namespace Engine
