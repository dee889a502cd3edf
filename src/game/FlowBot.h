// The autoplay bot's hands between rounds: taps the real buttons of the round's panels as a player
// would. On the continue offer it takes a life when it holds one and a coin toss says so, otherwise it
// declines; on the score panel it waits for the tally and plays again; after a versus match it asks
// for a rematch; a message box over the round it reads and closes. The two paddle fingers are
// AutoplayBot's.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <vector>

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
    /// The objects one button lookup can answer with: every object named `panel` under the round
    /// controller's tree, in depth-first order, each with its descendants named `name`. Panels and
    /// buttons are built with the round, so the lists are made once per tree and made again only when
    /// the tree is another or one of them has been destroyed.
    struct ButtonLookup {
        const char* panel;
        const char* name;
        struct Panel {
            Engine::Ref<Engine::GameObject> object;
            std::vector<Engine::Ref<Engine::GameObject>> buttons;
        };
        std::vector<Panel> panels;
        Engine::Ref<Engine::GameObject> root;
        bool Stale(const Engine::GameObject* tree) const;
    };
    enum Lookup {
        MESSAGE_CLOSE,
        CONTINUE_CANCEL,
        CONTINUE_TAKE,
        SCORE_RESTART,
        VERSUS_RESTART,
        LOOKUP_COUNT
    };
    /// The first button of the lookup's first panel that shows, if it shows and is interactable; or null.
    Engine::Button* FindButton(Lookup which);
    void Tap(Engine::Button* button);
    /// Counts thinking time for one panel at a time; true once it has run out.
    bool Ready(const void* panel);
    /// The round's score panel while it shows, or null. It is built with the round, so it is looked
    /// up once per round controller rather than by a walk over the whole round every frame.
    const SummaryScorePanel* ShownScorePanel(Engine::GameObject* root);

    ButtonLookup mLookups[LOOKUP_COUNT] = {{"SimpleMessageOverlay", "Close", {}, {}},
                                           {"ContinuePanel", "Cancel", {}, {}},
                                           {"ContinuePanel", "Continue", {}, {}},
                                           {"ScorePanel", "Restart", {}, {}},
                                           {"VersusGameOver", "Restart", {}, {}}};
    Engine::Ref<Engine::GameObject> mSearchedRoot;
    Engine::Ref<SummaryScorePanel> mScorePanel;
    const void* mPanel = nullptr;
    float mThought = 0.0f;
    bool mTapDown = false;
    int mContinues = 0;
    int mDeclines = 0;
};

} // namespace Plonkett::Game
