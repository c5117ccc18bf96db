#include "engine/physics/Rigidbody2D.h"

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsConvert.h"

namespace eng {

using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::FromUserData;
using physics_detail::ToB2;
using physics_detail::ToUserData;
using physics_detail::ZAngle;

namespace {

b2BodyType ToB2Type(BodyType2D type) {
    switch (type) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// A rotation about z alone, which the sync may overwrite outright instead of composing.
bool TurnsAboutZOnly(const glm::quat& q) { return q.x == 0.0f && q.y == 0.0f; }

} // namespace

Rigidbody2D::~Rigidbody2D() {
    // Normally OnDisable already gave the body back; this covers teardown without it.
    m_wantsBody = false;
    DestroyBody(false);
}

void Rigidbody2D::Awake() {
    if (GetEntity().GetComponent<Rigidbody2D>() != this) {
        Log::Warning("Entity '" + Name() + "' already has a Rigidbody2D; the second one does nothing");
        m_duplicate = true;
    }
}

void Rigidbody2D::OnEnable() {
    m_wantsBody = true;
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    m_wantsBody = false;
    DestroyBody(true);
}

void Rigidbody2D::CreateBody() {
    if (m_body || !IsSimulated() || !IsActiveAndEnabled()) return;
    if (Physics2D::IsLocked()) {
        Physics2D::QueueCreate(this);
        return;
    }
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();

    b2BodyDef def;
    def.type = ToB2Type(m_bodyType);
    def.position = b2Vec2(position.x, position.y);
    def.angle = ZAngle(rotation);
    def.linearVelocity = ToB2(m_velocity);
    def.angularVelocity = m_angularVelocity;
    def.linearDamping = m_linearDamping;
    def.angularDamping = m_angularDamping;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_freezeRotation;
    def.userData.pointer = ToUserData(this);
    m_body = Physics2D::World().CreateBody(&def);
    Physics2D::Register(this);

    m_syncedPosition = glm::vec2(position);
    m_syncedRotation = rotation;
    m_bodyPosition = FromB2(m_body->GetPosition());
    m_bodyAngle = m_body->GetAngle();
    m_hasMoveTarget = false;

    // Colliders on this entity and below hang on this body unless a nearer one claims them.
    for (CircleCollider2D* c : GetEntity().GetComponentsInChildren<CircleCollider2D>()) {
        if (!c->m_wantsFixture || c->NearestRigidbody() != this) continue;
        c->Detach();
        c->Attach();
    }
    ApplyMass();
}

void Rigidbody2D::DestroyBody(bool reattach) {
    if (!m_body) return;
    std::vector<CircleCollider2D*> lost;
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
        if (auto* c = FromUserData<CircleCollider2D>(f->GetUserData().pointer); c && c->m_fixture == f)
            lost.push_back(c);
    b2Body* body = m_body;
    m_body = nullptr;
    Physics2D::Unregister(this);
    for (CircleCollider2D* c : lost) Physics2D::Unregister(c);
    Physics2D::RetireBody(body); // exits are recorded while the colliders still know it
    for (CircleCollider2D* c : lost) c->LoseFixture();
    // A re-enabled body starts at rest, as a freshly made one would.
    m_velocity = glm::vec2(0.0f);
    m_angularVelocity = 0.0f;
    m_hasMoveTarget = false;
    if (!reattach) return;
    // Colliders that stay behind move to a parent's body or a static one of their own.
    for (CircleCollider2D* c : lost) c->Attach();
}

void Rigidbody2D::ForgetBody() {
    m_body = nullptr;
    m_hasMoveTarget = false;
}

void Rigidbody2D::ApplyMass() {
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    m_body->ResetMassData();
    if (m_mass <= 0.0f) return;
    b2MassData data;
    m_body->GetMassData(&data);
    // Keep the shape's spread of mass, scaled to the mass asked for.
    data.I = data.mass > 0.0f ? data.I * (m_mass / data.mass) : 0.0f;
    data.mass = m_mass;
    m_body->SetMassData(&data);
}

void Rigidbody2D::PreStep(float dt) {
    if (!m_body) return;
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    const glm::vec2 flat(position);
    if (flat != m_syncedPosition || rotation != m_syncedRotation) {
        // Code moved the entity since the last sync: the body jumps there.
        const float angle = rotation != m_syncedRotation ? ZAngle(rotation) : m_body->GetAngle();
        m_body->SetTransform(ToB2(flat), angle);
        m_body->SetAwake(true);
        m_syncedPosition = flat;
        m_syncedRotation = rotation;
        m_bodyPosition = flat;
        m_bodyAngle = angle;
    }
    if (m_hasMoveTarget) {
        m_velocityBeforeMove = FromB2(m_body->GetLinearVelocity());
        m_body->SetLinearVelocity(ToB2((m_moveTarget - FromB2(m_body->GetPosition())) / dt));
        m_body->SetAwake(true);
    }
}

void Rigidbody2D::PostStep() {
    if (!m_body) return;
    if (m_hasMoveTarget) {
        m_body->SetLinearVelocity(ToB2(m_velocityBeforeMove));
        m_hasMoveTarget = false;
    }
    const glm::vec2 position = FromB2(m_body->GetPosition());
    const float angle = m_body->GetAngle();
    if (position == m_bodyPosition && angle == m_bodyAngle) return; // asleep or held still

    Transform& t = GetTransform();
    if (angle != m_bodyAngle) {
        const glm::quat current = t.Rotation();
        const glm::vec3 z(0.0f, 0.0f, 1.0f);
        // Keep any tilt about x or y; only the turn about z belongs to the body.
        t.SetRotation(TurnsAboutZOnly(current)
                          ? glm::angleAxis(angle, z)
                          : glm::normalize(glm::angleAxis(angle - m_bodyAngle, z) * current));
    }
    if (position != m_bodyPosition) {
        const float z = t.Position().z;
        t.SetPosition(glm::vec3(position, z));
    }
    m_bodyPosition = position;
    m_bodyAngle = angle;
    // Read back what the transform now says, so the next step sees no code move.
    m_syncedPosition = glm::vec2(t.Position());
    m_syncedRotation = t.Rotation();
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (type != BodyType2D::Dynamic && type != BodyType2D::Kinematic && type != BodyType2D::Static) {
        Log::Warning("Rigidbody2D on '" + Name() + "': unknown body type; kept");
        return;
    }
    m_bodyType = type;
    if (!m_body) return;
    m_body->SetType(ToB2Type(type));
    ApplyMass();
}

float Rigidbody2D::Mass() const {
    if (m_body) return m_body->GetMass();
    return m_mass;
}

void Rigidbody2D::SetMass(float mass) {
    if (!Finite(mass) || mass < 0.0f) {
        Log::Warning("Rigidbody2D on '" + Name() + "': mass " + std::to_string(mass) + " is not valid; kept");
        return;
    }
    m_mass = mass;
    ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float damping) {
    if (!Finite(damping) || damping < 0.0f) {
        Log::Warning("Rigidbody2D on '" + Name() + "': linear damping must be >= 0; kept");
        return;
    }
    m_linearDamping = damping;
    if (m_body) m_body->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    if (!Finite(damping) || damping < 0.0f) {
        Log::Warning("Rigidbody2D on '" + Name() + "': angular damping must be >= 0; kept");
        return;
    }
    m_angularDamping = damping;
    if (m_body) m_body->SetAngularDamping(damping);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Finite(scale)) {
        Log::Warning("Rigidbody2D on '" + Name() + "': gravity scale must be finite; kept");
        return;
    }
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
        m_body->SetAwake(true);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (!m_body) return;
    m_body->SetFixedRotation(freeze); // resets the mass data
    ApplyMass();
}

glm::vec2 Rigidbody2D::Velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity; }

void Rigidbody2D::SetVelocity(const glm::vec2& velocity) {
    if (!Finite(velocity)) {
        Log::Warning("Rigidbody2D on '" + Name() + "': velocity must be finite; kept");
        return;
    }
    if (m_body)
        m_body->SetLinearVelocity(ToB2(velocity));
    else
        m_velocity = velocity;
}

float Rigidbody2D::AngularVelocity() const {
    return glm::degrees(m_body ? m_body->GetAngularVelocity() : m_angularVelocity);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond)) {
        Log::Warning("Rigidbody2D on '" + Name() + "': angular velocity must be finite; kept");
        return;
    }
    const float radians = glm::radians(degreesPerSecond);
    if (m_body)
        m_body->SetAngularVelocity(radians);
    else
        m_angularVelocity = radians;
}

void Rigidbody2D::AddForce(const glm::vec2& force) {
    if (!Finite(force)) {
        Log::Warning("Rigidbody2D on '" + Name() + "': force must be finite; ignored");
        return;
    }
    if (m_body) m_body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForce(const glm::vec2& force, const glm::vec2& worldPoint) {
    if (!Finite(force) || !Finite(worldPoint)) {
        Log::Warning("Rigidbody2D on '" + Name() + "': force and point must be finite; ignored");
        return;
    }
    if (m_body) m_body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddImpulse(const glm::vec2& impulse) {
    if (!Finite(impulse)) {
        Log::Warning("Rigidbody2D on '" + Name() + "': impulse must be finite; ignored");
        return;
    }
    if (m_body) m_body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Rigidbody2D::AddImpulse(const glm::vec2& impulse, const glm::vec2& worldPoint) {
    if (!Finite(impulse) || !Finite(worldPoint)) {
        Log::Warning("Rigidbody2D on '" + Name() + "': impulse and point must be finite; ignored");
        return;
    }
    if (m_body) m_body->ApplyLinearImpulse(ToB2(impulse), ToB2(worldPoint), true);
}

void Rigidbody2D::MovePosition(const glm::vec2& worldPoint) {
    if (!Finite(worldPoint)) {
        Log::Warning("Rigidbody2D on '" + Name() + "': MovePosition needs a finite point; ignored");
        return;
    }
    if (!m_body || m_body->GetType() == b2_staticBody) {
        // Nothing to sweep: place the entity; a static body follows it at the next step.
        Transform& t = GetTransform();
        t.SetPosition(glm::vec3(worldPoint, t.Position().z));
        return;
    }
    m_moveTarget = worldPoint;
    m_hasMoveTarget = true;
}

glm::vec2 Rigidbody2D::Position() const {
    if (m_body) return FromB2(m_body->GetPosition());
    return glm::vec2(GetTransform().Position());
}

float Rigidbody2D::Rotation() const {
    return glm::degrees(m_body ? m_body->GetAngle() : ZAngle(GetTransform().Rotation()));
}

bool Rigidbody2D::IsAwake() const { return m_body && m_body->IsAwake(); }

} // namespace eng
