#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::Rotate;
using physics_detail::ToB2;
using physics_detail::ToUserData;
using physics_detail::ZAngle;

namespace {

// Box2D needs a circle with some size; a zero scale shrinks the shape to this.
constexpr float kMinRadius = 1e-4f;

glm::vec2 AbsScale(const Transform& t) {
    const glm::vec3 s = t.LossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

} // namespace

CircleCollider2D::~CircleCollider2D() {
    m_wantsFixture = false;
    Detach();
    const Ref<CircleCollider2D> self(this);
    for (const auto& ref : m_ignored)
        if (CircleCollider2D* other = ref.Get()) std::erase(other->m_ignored, self);
}

void CircleCollider2D::OnEnable() {
    m_wantsFixture = true;
    Attach();
}

void CircleCollider2D::OnDisable() {
    m_wantsFixture = false;
    Detach();
}

Rigidbody2D* CircleCollider2D::NearestRigidbody() const {
    for (const Entity* e = &GetEntity(); e; e = e->Parent())
        if (Rigidbody2D* rb = e->GetComponent<Rigidbody2D>(); rb && rb->IsSimulated()) return rb;
    return nullptr;
}

void CircleCollider2D::ShapeOnFrame(const glm::vec2& framePosition, float frameAngle, glm::vec2& center,
                                    float& radius) const {
    const glm::vec2 world(GetTransform().TransformPoint(glm::vec3(m_offset, 0.0f)));
    center = Rotate(world - framePosition, -frameAngle);
    radius = std::max(WorldRadius(), kMinRadius);
}

void CircleCollider2D::Attach() {
    if (m_fixture || !m_wantsFixture || IsPendingDestroy() || !IsActiveAndEnabled()) return;
    if (Physics2D::IsLocked()) {
        Physics2D::QueueAttach(this);
        return;
    }
    Rigidbody2D* rb = NearestRigidbody();
    b2Body* body = nullptr;
    glm::vec2 framePosition;
    float frameAngle = 0.0f;
    if (rb) {
        if (!rb->m_body) return; // it takes this collider along when its body is made
        body = rb->m_body;
        const Transform& bt = rb->GetTransform();
        framePosition = glm::vec2(bt.Position());
        frameAngle = ZAngle(bt.Rotation());
    } else {
        const Transform& t = GetTransform();
        m_syncedPosition = glm::vec2(t.Position());
        m_syncedRotation = t.Rotation();
        framePosition = m_syncedPosition;
        frameAngle = ZAngle(m_syncedRotation);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(framePosition);
        def.angle = frameAngle;
        body = Physics2D::World().CreateBody(&def);
    }

    b2CircleShape shape;
    glm::vec2 center;
    ShapeOnFrame(framePosition, frameAngle, center, shape.m_radius);
    shape.m_p = ToB2(center);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = m_density;
    def.friction = m_friction;
    def.restitution = m_restitution;
    def.isSensor = m_isTrigger;
    def.userData.pointer = ToUserData(this);
    m_fixture = body->CreateFixture(&def);
    m_body = body;
    m_ownsBody = rb == nullptr;
    m_rigidbody = rb;
    m_attachedScale = AbsScale(GetTransform());
    Physics2D::Register(this);
    if (rb) rb->ApplyMass();
}

void CircleCollider2D::Detach() {
    if (!m_fixture) return;
    Physics2D::Unregister(this);
    if (m_ownsBody)
        Physics2D::RetireBody(m_body);
    else
        Physics2D::RetireFixture(m_fixture);
    LoseFixture();
}

void CircleCollider2D::LoseFixture() {
    m_fixture = nullptr;
    m_body = nullptr;
    m_ownsBody = false;
    m_rigidbody = nullptr;
}

void CircleCollider2D::Reshape() {
    if (!m_fixture) return;
    glm::vec2 framePosition;
    float frameAngle = 0.0f;
    Rigidbody2D* rb = m_rigidbody.Get();
    if (m_ownsBody) {
        framePosition = m_syncedPosition;
        frameAngle = ZAngle(m_syncedRotation);
    } else if (rb) {
        const Transform& bt = rb->GetTransform();
        framePosition = glm::vec2(bt.Position());
        frameAngle = ZAngle(bt.Rotation());
    } else {
        return;
    }
    auto* shape = static_cast<b2CircleShape*>(m_fixture->GetShape());
    glm::vec2 center;
    ShapeOnFrame(framePosition, frameAngle, center, shape->m_radius);
    shape->m_p = ToB2(center);
    m_attachedScale = AbsScale(GetTransform());
    // Setting the same place again refits the broad-phase box; the contacts live on.
    m_body->SetTransform(m_body->GetPosition(), m_body->GetAngle());
    m_body->SetAwake(m_body->GetType() != b2_staticBody);
    if (rb) rb->ApplyMass();
}

void CircleCollider2D::AfterMaterialChange() {
    if (!m_fixture) return;
    // Contacts mix friction and bounciness when they begin; refresh the ones that already exist.
    for (b2ContactEdge* edge = m_body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->GetFixtureA() != m_fixture && contact->GetFixtureB() != m_fixture) continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
}

void CircleCollider2D::PreStep() {
    if (!m_fixture) return;
    const Transform& t = GetTransform();
    if (m_ownsBody) {
        const glm::vec2 position(t.Position());
        const glm::quat rotation = t.Rotation();
        if (position != m_syncedPosition || rotation != m_syncedRotation) {
            m_body->SetTransform(ToB2(position), ZAngle(rotation));
            m_syncedPosition = position;
            m_syncedRotation = rotation;
        }
    }
    if (AbsScale(t) != m_attachedScale) Reshape();
}

bool CircleCollider2D::Ignores(const CircleCollider2D& other) const {
    // Both sides list the pair; search the shorter list (one collider may ignore hundreds).
    const bool mine = m_ignored.size() <= other.m_ignored.size();
    const auto& list = mine ? m_ignored : other.m_ignored;
    if (list.empty()) return false;
    const Ref<CircleCollider2D> target(const_cast<CircleCollider2D*>(mine ? &other : this));
    return std::find(list.begin(), list.end(), target) != list.end();
}

void CircleCollider2D::SetRadius(float radius) {
    if (!Finite(radius) || radius < 0.0f) {
        Log::Warning("CircleCollider2D on '" + Name() + "': radius " + std::to_string(radius) +
                     " is not valid; kept " + std::to_string(m_radius));
        return;
    }
    m_radius = radius;
    Reshape();
}

void CircleCollider2D::SetOffset(const glm::vec2& offset) {
    if (!Finite(offset)) {
        Log::Warning("CircleCollider2D on '" + Name() + "': offset must be finite; kept");
        return;
    }
    m_offset = offset;
    Reshape();
}

void CircleCollider2D::SetIsTrigger(bool trigger) {
    m_isTrigger = trigger;
    if (m_fixture) m_fixture->SetSensor(trigger);
}

void CircleCollider2D::SetDensity(float density) {
    if (!Finite(density) || density < 0.0f) {
        Log::Warning("CircleCollider2D on '" + Name() + "': density must be >= 0; kept");
        return;
    }
    m_density = density;
    if (!m_fixture) return;
    m_fixture->SetDensity(density);
    if (Rigidbody2D* rb = m_rigidbody.Get()) rb->ApplyMass();
}

void CircleCollider2D::SetFriction(float friction) {
    if (!Finite(friction) || friction < 0.0f) {
        Log::Warning("CircleCollider2D on '" + Name() + "': friction must be >= 0; kept");
        return;
    }
    m_friction = friction;
    if (!m_fixture) return;
    m_fixture->SetFriction(friction);
    AfterMaterialChange();
}

void CircleCollider2D::SetRestitution(float restitution) {
    if (!Finite(restitution) || restitution < 0.0f) {
        Log::Warning("CircleCollider2D on '" + Name() + "': restitution must be >= 0; kept");
        return;
    }
    m_restitution = restitution;
    if (!m_fixture) return;
    m_fixture->SetRestitution(restitution);
    AfterMaterialChange();
}

void CircleCollider2D::SetLayer(int layer) {
    if (layer < 0 || layer >= Physics2D::kLayerCount) {
        Log::Warning("CircleCollider2D on '" + Name() + "': layer " + std::to_string(layer) +
                     " is outside 0..31; kept " + std::to_string(m_layer));
        return;
    }
    m_layer = layer;
    if (m_fixture) m_fixture->Refilter();
}

float CircleCollider2D::WorldRadius() const {
    const glm::vec2 s = AbsScale(GetTransform());
    return m_radius * std::max(s.x, s.y);
}

glm::vec2 CircleCollider2D::WorldCenter() const {
    if (m_fixture) {
        const auto* shape = static_cast<const b2CircleShape*>(m_fixture->GetShape());
        return FromB2(m_body->GetWorldPoint(shape->m_p));
    }
    return glm::vec2(GetTransform().TransformPoint(glm::vec3(m_offset, 0.0f)));
}

Rigidbody2D* CircleCollider2D::AttachedRigidbody() const { return m_fixture ? m_rigidbody.Get() : nullptr; }

} // namespace eng
