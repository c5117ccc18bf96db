#pragma once
// A clean physics world per test, installed on the fixed step, with helpers to make circle
// bodies and to run a given number of physics steps through the real frame loop.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace physics_test {

struct Body {
    eng::Entity* entity = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::CircleCollider2D* collider = nullptr;
};

/// Writes down every contact event it hears, with the physics step it arrived in.
struct Recorder : eng::Component, eng::ICollisionHandler {
    struct Event {
        std::string kind;
        std::string other; // "" when the other collider is gone
        int step = 0;
        glm::vec2 normal{0.0f};
        glm::vec2 point{0.0f};
    };
    std::vector<Event> events;

    void Add(const char* kind, const eng::Collision2D& c) {
        eng::CircleCollider2D* other = c.otherCollider.Get();
        events.push_back(
            {kind, other ? other->Name() : "", eng::Engine::FixedStepCount(), c.normal, c.point});
    }
    void OnCollisionEnter2D(const eng::Collision2D& c) override { Add("enter", c); }
    void OnCollisionExit2D(const eng::Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(const eng::Collision2D& c) override { Add("trigger-enter", c); }
    void OnTriggerExit2D(const eng::Collision2D& c) override { Add("trigger-exit", c); }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const Event& e : events) out.push_back(e.kind + ":" + e.other);
        return out;
    }
};

/// Sets its body's velocity every frame, as the game's units do.
struct Driver : eng::Component {
    glm::vec2 velocity{0.0f};
    void Update() override { GetComponent<eng::Rigidbody2D>()->SetVelocity(velocity); }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Physics2D::Reset();
        eng::Physics2D::Install();
    }
    void TearDown() override {
        eng::Engine::Reset();
        eng::Physics2D::Uninstall();
        eng::Physics2D::Reset();
        EngineTest::TearDown();
    }

    /// A circle entity at (x, y); with a Rigidbody2D of the given type unless `withBody` is false.
    static Body MakeCircle(const std::string& name, glm::vec2 at, float radius = 0.5f,
                           eng::BodyType2D type = eng::BodyType2D::Dynamic, bool withBody = true) {
        Body b;
        b.entity = eng::Entity::Create(name);
        b.entity->GetTransform().SetPosition(glm::vec3(at, 0.0f));
        if (withBody) {
            b.rb = &b.entity->AddComponent<eng::Rigidbody2D>();
            b.rb->SetBodyType(type);
        }
        b.collider = &b.entity->AddComponent<eng::CircleCollider2D>();
        b.collider->SetRadius(radius);
        return b;
    }

    /// Runs frames until `steps` more physics steps have run.
    static void RunSteps(int steps) {
        const int target = eng::Engine::FixedStepCount() + steps;
        while (eng::Engine::FixedStepCount() < target) Step();
    }

    static glm::vec2 Pos(const Body& b) { return glm::vec2(b.entity->GetTransform().Position()); }
};

} // namespace physics_test
