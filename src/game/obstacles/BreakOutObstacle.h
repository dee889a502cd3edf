// What both break-out obstacles share: listening to their blocks and the rule that knocking out every
// breakable block sends the obstacle out early.
#pragma once
#include "game/obstacles/GameObstacleAbstract.h"
#include <algorithm>
#include <vector>

namespace Plonkett::Game::Obstacles {

namespace Utils {
class BreakOutCollider;
}

class BreakOutObstacle : public GameObstacleAbstract {
public:
    bool AllCollidersRemoved() const { return mAllCollidersRemoved; }

protected:
    /// Subscribes OnBlockHit to every block of the list.
    void Listen(const std::vector<Utils::BreakOutCollider*>& blocks);
    /// Starts a new appearance: no block knocked out.
    void ClearRemoved();
    /// Knocks a breakable block out (switched off, remembered); exits once every breakable block of `all`
    /// is out.
    void KnockOut(Utils::BreakOutCollider* block, const std::vector<Utils::BreakOutCollider*>& all);
    bool IsRemoved(Utils::BreakOutCollider* block) const {
        return std::find(mRemovedColliders.begin(), mRemovedColliders.end(), block) !=
               mRemovedColliders.end();
    }
    virtual void OnBlockHit(Utils::BreakOutCollider* block) = 0;

private:
    /// A few dozen at most; a vector keeps its storage from one appearance to the next.
    std::vector<Utils::BreakOutCollider*> mRemovedColliders;
    bool mAllCollidersRemoved = false;
};

} // namespace Plonkett::Game::Obstacles
