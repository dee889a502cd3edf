/*
 * Times how long each puck in play stays nearly still by comparing its position with that of the
 * last counted frame, and keeps the longest such span in mLongest.
 */
#include "game/PuckStillWatch.h"
#include "engine/base/Time.h"
#include "game/GameLogic.h"
#include "game/Puck.h"
#include <algorithm>

namespace Plonkett::Game {

void PuckStillWatch::Update() {
    const GameLogic* logic = GameLogic::Instance();
    const float dt = Engine::Time::deltaTime();
    if (!logic || !logic->IsMoving() || dt <= 0.0f) return;
    for (Watched& w : mWatched)
        w.seen = false;
    for (Puck* puck : logic->ActivePucks()) {
        const Engine::Vector2 p = puck->transform().position();
        auto found = std::find_if(mWatched.begin(), mWatched.end(),
                                  [puck](const Watched& w) { return w.puck == puck; });
        if (found == mWatched.end()) {
            mWatched.push_back({puck, p, 0.0f, true});
            continue;
        }
        const float moved = Engine::Vector2::Distance(p, found->last);
        // The limit is a distance for this frame: at Speed 10 and dt 0.02, moving less than 0.02
        // units adds 0.02 s to the span, and that much or more restarts it at zero.
        found->still = moved < STILL_SPEED_FRACTION * puck->Speed * dt ? found->still + dt : 0.0f;
        found->last = p;
        found->seen = true;
        mLongest = std::max(mLongest, found->still);
    }
    // A puck that left play starts afresh when it comes back.
    std::erase_if(mWatched, [](const Watched& w) { return !w.seen; });
}

} // namespace Plonkett::Game
