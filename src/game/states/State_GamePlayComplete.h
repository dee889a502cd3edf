// The round has ended; a plain state without behaviour that holds what shows meanwhile.
#pragma once
#include "fsm/BasicFSM.h"

namespace Plonkett::Game {

class State_GamePlayComplete : public Corvane::Utils::BasicFSM::BasicFSMState {};

} // namespace Plonkett::Game
