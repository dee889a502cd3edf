/*
 * Returns a prefab that holds a builder function, so a new node tree is made each time the builder
 * runs, with the colour captured by value. The root node carries the body, the collider and the
 * puck logic, while a child node carries only the drawing and is handed to the logic at the end.
 */
#include "prefabs/PuckPrefab.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SoftBodySprite.h"
#include "engine/scene/GameObject.h"
#include "game/Puck.h"
#include "game/effects/JellyFollow.h"

namespace Plonkett::Scenes {

Engine::Prefab PuckPrefab(Engine::Color color) {
    return {"Puck", [color](Engine::GameObject* parent) {
                using namespace Engine;
                GameObject* puck = GameObject::Create("Puck", parent);
                auto* body = puck->AddComponent<Rigidbody2D>();
                body->SetGravityScale(0.0f);
                body->SetFreezeRotation(true);
                // Continuous detection sweeps the path between physics steps, so a fast puck only
                // 0.25 in radius does not skip through a thin wall.
                body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
                auto* circle = puck->AddComponent<CircleCollider2D>();
                circle->SetRadius(PUCK_RADIUS);
                circle->SetBounciness(1.0f);
                // Even a grazing hit bounces: a puck that stuck to a wall would slide along it.
                circle->SetBounceThreshold(0.0f);
                circle->SetFriction(0.0f);
                auto* logic = puck->AddComponent<Game::Puck>();
                logic->m_MainColor = color;

                GameObject* art = GameObject::Create("Art", puck);
                auto* jelly = art->AddComponent<SoftBodySprite>();
                jelly->m_Radius = PUCK_RADIUS;
                jelly->m_Color = color;
                jelly->m_SortingOrder = 10;
                art->AddComponent<Game::JellyFollow>();
                logic->m_MainArt = art;
                logic->m_SoftBodyArt = jelly;
                return puck;
            }};
}

} // namespace Plonkett::Scenes
