#pragma once
// The contact-event interface a Component implements to hear about its entity's colliders.
// Events are gathered while the world steps and delivered after the step, so a handler may
// move, create, disable or destroy physics objects freely.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace eng {

class CircleCollider2D;
class Rigidbody2D;

/// One side's view of a contact between two colliders.
struct Collision2D {
    /// The receiver's own collider.
    Ref<CircleCollider2D> collider;
    /// The collider it touched; null once that one has been destroyed.
    Ref<CircleCollider2D> otherCollider;
    /// The body the other collider belongs to (null for a collider on its own static body).
    Ref<Rigidbody2D> otherRigidbody;
    /// A contact point in world space (zero for triggers and exits).
    glm::vec2 point{0.0f};
    /// Unit normal from this collider towards the other (zero for triggers and exits).
    glm::vec2 normal{0.0f};
};

/// Receives contact events for colliders on the component's entity, or on entities whose
/// colliders hang on a Rigidbody2D of this entity. Only active, enabled components are called.
class ICollisionHandler {
public:
    ICollisionHandler() { ++s_live; }
    ICollisionHandler(const ICollisionHandler&) { ++s_live; }
    ICollisionHandler& operator=(const ICollisionHandler&) = default;
    virtual ~ICollisionHandler() { --s_live; }

    /// Handlers alive now: with none, the world steps without gathering contact events.
    static int LiveCount() { return s_live; }

    /// Two solid colliders began to touch.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    /// Two solid colliders stopped touching (also when one is disabled or destroyed).
    virtual void OnCollisionExit2D(const Collision2D&) {}
    /// A trigger and another collider began to overlap.
    virtual void OnTriggerEnter2D(const Collision2D&) {}
    /// A trigger and another collider stopped overlapping.
    virtual void OnTriggerExit2D(const Collision2D&) {}

private:
    static inline int s_live = 0;
};

} // namespace eng
