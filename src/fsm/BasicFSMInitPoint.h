// When a state machine root builds its tree and enters its default state.
#pragma once

namespace Corvane::Utils::BasicFSM {

enum class BasicFSMInitPoint {
    Awake = 0,      ///< at the end of the root's Awake (the default)
    Start = 1,      ///< in the root's Start
    AfterStart = 2, ///< at the end of the frame in which Start ran
    Manual = 3,     ///< never by itself; the owner calls Init
};

} // namespace Corvane::Utils::BasicFSM
