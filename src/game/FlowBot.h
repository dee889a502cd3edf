// The autoplay bot's hands between rounds: taps the real buttons of the round's panels as a player
// would. On the continue offer it takes a life when it holds one and a coin toss says so, otherwise it
// declines; on the score panel it waits for the tally and plays again; after a versus match it asks
// for a rematch. The two paddle fingers are AutoplayBot's.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
}

namespace Plonkett::Game {

class SummaryScorePanel;

class FlowBot : public Engine::Component {
public:
    /// Finger id of the tapping hand, apart from the two paddle fingers.
    static constexpr int TAP_FINGER = 42;
    /// Real seconds a panel shows before the bot answers it.
    float m_ThinkSeconds = 0.8f;
    /// Chance of taking the continue when a life is held.
    float m_ContinueChance = 0.5f;

    int continuesTaken() const { return mContinues; }
    int declines() const { return mDeclines; }

protected:
    void Update() override;

private:
    /// The button under the round controller's tree with this name, active and interactable; or null.
    Engine::Button* FindButton(const char* panel, const char* name) const;
    void Tap(Engine::Button* button);
    /// Counts thinking time for one panel at a time; true once it has run out.
    bool Ready(const void* panel);
    /// The round's score panel while it shows, or null. It is built with the round, so it is looked
    /// up once per round controller rather than by a walk over the whole round every frame.
    const SummaryScorePanel* ShownScorePanel(Engine::GameObject* root);

    Engine::Ref<Engine::GameObject> mSearchedRoot;
    Engine::Ref<SummaryScorePanel> mScorePanel;
    const void* mPanel = nullptr;
    float mThought = 0.0f;
    bool mTapDown = false;
    int mContinues = 0;
    int mDeclines = 0;
};

} // namespace Plonkett::Game
