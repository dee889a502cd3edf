// Small 2D physics scenes for the tests: a fixture that steps one fixed step per frame, builders for
// balls, walls and sensors, and a component that records the contact callbacks it receives.
#pragma once
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"
#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// Records "Kind:other" lines for every physics callback, with the last collision's data.
class ContactLog : public Engine::Component {
public:
    std::vector<std::string> lines;
    Engine::Vector2 lastRelativeVelocity;
    std::vector<Engine::ContactPoint2D> lastContacts;
    Engine::Collider2D* lastOwnCollider = nullptr;
    std::function<void(Engine::Collider2D*)> onEnter;

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& l : lines)
            if (l.rfind(kind + ":", 0) == 0) ++n;
        return n;
    }
    void OnCollisionEnter2D(const Engine::Collision2D& c) override {
        Note("CollisionEnter", c);
        if (onEnter) onEnter(c.collider());
    }
    void OnCollisionStay2D(const Engine::Collision2D& c) override { Note("CollisionStay", c); }
    void OnCollisionExit2D(const Engine::Collision2D& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter2D(Engine::Collider2D* other) override {
        lines.push_back("TriggerEnter:" + other->gameObject()->name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Engine::Collider2D* other) override {
        lines.push_back("TriggerStay:" + other->gameObject()->name());
    }
    void OnTriggerExit2D(Engine::Collider2D* other) override {
        lines.push_back("TriggerExit:" + other->gameObject()->name());
    }

private:
    void Note(const char* kind, const Engine::Collision2D& c) {
        lines.push_back(std::string(kind) + ":" + c.collider()->gameObject()->name());
        lastRelativeVelocity = c.relativeVelocity();
        lastContacts.assign(c.contacts().begin(), c.contacts().end());
        lastOwnCollider = c.otherCollider();
    }
};

class PhysicsTest : public EngineTest {
protected:
    static constexpr float DT = 0.02f;

    void SetUp() override { Engine::Physics2D::SetGravity({0.0f, 0.0f}); }

    /// One frame that holds exactly one fixed step.
    void FixedSteps(int n = 1) {
        for (int i = 0; i < n; ++i)
            runtime.Step(DT);
    }

    static Engine::GameObject* Place(const char* name, Engine::Vector2 at,
                                     Engine::GameObject* parent = nullptr) {
        Engine::GameObject* g = Engine::GameObject::Create(name, parent);
        g->transform().SetPosition({at.x, at.y, 0.0f});
        return g;
    }

    /// A gravity-free dynamic ball with a contact log.
    static Engine::GameObject* Ball(const char* name, Engine::Vector2 at, Engine::Vector2 velocity = {},
                                    float radius = 0.25f) {
        Engine::GameObject* g = Place(name, at);
        auto* rb = g->AddComponent<Engine::Rigidbody2D>();
        rb->SetGravityScale(0.0f);
        rb->SetVelocity(velocity);
        auto* c = g->AddComponent<Engine::CircleCollider2D>();
        c->SetRadius(radius);
        g->AddComponent<ContactLog>();
        return g;
    }

    /// A static box (a wall, or a sensor when trigger is set) with a contact log.
    static Engine::GameObject* Box(const char* name, Engine::Vector2 at, Engine::Vector2 size,
                                   bool trigger = false) {
        Engine::GameObject* g = Place(name, at);
        auto* c = g->AddComponent<Engine::BoxCollider2D>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        g->AddComponent<ContactLog>();
        return g;
    }

    static ContactLog& LogOf(Engine::GameObject* g) { return *g->GetComponent<ContactLog>(); }
    static Engine::Rigidbody2D& Body(Engine::GameObject* g) {
        return *g->GetComponent<Engine::Rigidbody2D>();
    }
};

} // namespace Testing
