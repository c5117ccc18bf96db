#pragma once
// The 2D physics service over Box2D: one world (1 world unit = 1 metre, gravity zero unless
// set), stepped once per fixed step, a 32-layer collision matrix, ignored collider pairs,
// queries, and contact events delivered after each step to ICollisionHandler components.
//
// Bodies are never created or destroyed while the world steps: requests made during a step or
// while its events are being delivered wait until the delivery is over.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace eng {

class CircleCollider2D;
class Rigidbody2D;

/// The first collider a ray met.
struct RaycastHit2D {
    Ref<CircleCollider2D> collider;
    /// Where the ray entered the circle.
    glm::vec2 point{0.0f};
    /// The circle's surface normal there.
    glm::vec2 normal{0.0f};
    /// Distance from the ray's origin.
    float distance = 0.0f;
    /// distance / the ray's length.
    float fraction = 0.0f;
};

class Physics2D {
public:
    /// Collision layers 0..31.
    static constexpr int kLayerCount = 32;
    /// A layer mask with every layer.
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    /// Solver iterations per step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// Steps the world on every fixed step of the engine. Calling it again changes nothing.
    static void Install();
    /// Stops stepping the world on fixed steps (Step still works when called).
    static void Uninstall();
    static bool IsInstalled();

    /// Advances the world by `seconds`: transforms moved by code go to their bodies, the world
    /// steps, bodies go back to their transforms, contact events are delivered, then queued
    /// creations and destructions are carried out.
    static void Step(float seconds);

    /// Destroys the world and restores every setting (gravity, layer matrix); a new world is made
    /// when next needed. Components still enabled get new bodies at the next step.
    static void Reset();

    /// The world's gravity in units per second squared (zero by default).
    static glm::vec2 Gravity();
    static void SetGravity(const glm::vec2& gravity);

    /// Makes colliders on layers a and b pass through each other (or collide again).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers a and b pass through each other.
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Makes two colliders pass through each other (or collide again). The setting lasts as long
    /// as both colliders live, across disable and enable.
    static void IgnoreCollision(CircleCollider2D* a, CircleCollider2D* b, bool ignore = true);
    /// True when the two colliders were told to pass through each other.
    static bool GetIgnoreCollision(const CircleCollider2D* a, const CircleCollider2D* b);

    /// Whether queries report triggers (default true).
    static bool QueriesHitTriggers();
    /// Makes OverlapCircle and Raycast report triggers or skip them.
    static void SetQueriesHitTriggers(bool hit);

    /// Colliders whose circle overlaps (or touches) the given circle, on layers in the mask.
    /// The pointers are valid for the current frame.
    static std::vector<CircleCollider2D*> OverlapCircle(const glm::vec2& point, float radius,
                                                        std::uint32_t layerMask = kAllLayers);
    /// The first collider along the ray, if any. A ray that starts inside a circle does not hit
    /// that circle.
    static std::optional<RaycastHit2D> Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                               float distance = std::numeric_limits<float>::infinity(),
                                               std::uint32_t layerMask = kAllLayers);

    /// True while a step runs or its events are being delivered.
    static bool IsLocked();
    /// Bodies in the world, those waiting to be destroyed included (0 with no world).
    static int BodyCount();

private:
    friend class Rigidbody2D;
    friend class CircleCollider2D;
    class Callbacks; // the world's contact filter and listener

    static b2World& World();
    static bool HasWorld();
    static void QueueCreate(Rigidbody2D* body);
    static void QueueAttach(CircleCollider2D* collider);
    /// Records exits for the fixture's touching contacts and unhooks it from its collider; it is
    /// destroyed now, or after the delivery when the world is locked.
    static void RetireFixture(b2Fixture* fixture);
    static void RetireBody(b2Body* body);
    static void Register(Rigidbody2D* body);
    static void Unregister(Rigidbody2D* body);
    static void Register(CircleCollider2D* collider);
    static void Unregister(CircleCollider2D* collider);
    static bool LayersCollide(int a, int b);
    static bool ShouldCollide(b2Fixture* a, b2Fixture* b);
    static void RecordContact(b2Contact* contact, bool begin);
    /// Carries out queued destructions, then queued creations (not while locked).
    static void Flush();
};

} // namespace eng
