// Raised once on the event bus when every initialisation task has finished.
#pragma once
#include "util/IEvent.h"

namespace Corvane::Core::Init {

class InitializerCompleteEvent : public ::Utils::IEvent {};

} // namespace Corvane::Core::Init
