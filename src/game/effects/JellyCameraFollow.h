// Keeps its node on the first reference point of a soft body (x and y; z stays).
#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class SoftBodySprite;
}

class JellyCameraFollow : public Engine::Component {
public:
    Engine::SoftBodySprite* m_FollowSprite = nullptr;

    void Update() override;
};
