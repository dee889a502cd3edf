/*
 * Drives a list of pieces as one obstacle. Init gathers them, EnterObstacle and ExitObstacle set
 * the obstacle's own state and pass the call on to the pieces, and Update polls the pieces until
 * they agree before it moves the obstacle on to Active or Disabled. Init has to come first, since
 * the other calls work on the list it fills.
 */
#include "game/obstacles/GenericSubObjectObstacle.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/GenericSubObjectItemAbstract.h"
#include <algorithm>

namespace Plonkett::Game::Obstacles {

void GatherSubObjects(Engine::Component& owner, std::vector<GenericSubObjectItemAbstract*>& list) {
    if (list.empty()) list = owner.gameObject()->GetComponentsInChildren<GenericSubObjectItemAbstract>(true);
    for (GenericSubObjectItemAbstract* sub : list)
        sub->Init();
}

void GenericSubObjectObstacle::Init(GameLogic* gameLogic) {
    GameObstacleAbstract::Init(gameLogic);
    GatherSubObjects(*this, m_SubObjects);
}

void GenericSubObjectObstacle::EnterObstacle() {
    SetState(GameObstacleState::Entering);
    for (GenericSubObjectItemAbstract* sub : m_SubObjects)
        sub->EnterObstacle();
}

void GenericSubObjectObstacle::ExitObstacle() {
    SetState(GameObstacleState::Exiting);
    for (GenericSubObjectItemAbstract* sub : m_SubObjects)
        sub->ExitObstacle();
}

// True for an empty list, so an obstacle without pieces goes from Entering to Active on one Update
// and to Disabled on the next.
bool GenericSubObjectObstacle::CheckAllSubsHaveState(GameObstacleState state) const {
    return std::all_of(
        m_SubObjects.begin(), m_SubObjects.end(),
        [state](const GenericSubObjectItemAbstract* s) { return s->ObstacleState() == state; });
}

void GenericSubObjectObstacle::Update() {
    CheckForMaxTimeLifeExpiry();
    if (State() == GameObstacleState::Entering && CheckAllSubsHaveState(GameObstacleState::Active)) {
        SetState(GameObstacleState::Active);
        return;
    }
    // Active is tested as well as Exiting, so pieces that reach Disabled without ExitObstacle
    // still finish the obstacle.
    if ((State() == GameObstacleState::Active || State() == GameObstacleState::Exiting) &&
        CheckAllSubsHaveState(GameObstacleState::Disabled))
        SetState(GameObstacleState::Disabled);
}

} // namespace Plonkett::Game::Obstacles
