// The plain state machine pair the game's round flow uses.
#pragma once
#include "fsm/BasicFSMRootAbstract.h"
#include "fsm/BasicFSMStateAbstract.h"

namespace Corvane::Utils::BasicFSM {

class BasicFSMState;

class BasicFSMRoot : public BasicFSMRootAbstract<BasicFSMRoot, BasicFSMState> {};

class BasicFSMState : public BasicFSMStateAbstract<BasicFSMRoot, BasicFSMState> {};

} // namespace Corvane::Utils::BasicFSM
