#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

// Bodies of a finished run go with its entities.
const StaticReset kPhysicsReset("Physics2D", &Physics2D::Reset);

using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::FromUserData;
using physics_detail::ToB2;

namespace {

enum class EventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

struct ContactEvent {
    EventKind kind;
    Ref<CircleCollider2D> a;
    Ref<CircleCollider2D> b;
    Ref<Rigidbody2D> bodyA;
    Ref<Rigidbody2D> bodyB;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f}; // from a towards b
};

struct State {
    State() { layerMasks.fill(Physics2D::kAllLayers); }

    std::unique_ptr<b2World> world;
    std::unique_ptr<b2ContactFilter> filter;
    std::unique_ptr<b2ContactListener> listener;
    glm::vec2 gravity{0.0f};
    std::array<std::uint32_t, Physics2D::kLayerCount> layerMasks{};
    bool queriesHitTriggers = true;
    int hookId = 0;
    bool locked = false;

    // Components whose body or fixture is in the world, for the syncs around each step.
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Ref<CircleCollider2D>> colliders;
    // Waiting for the world to unlock.
    std::vector<Ref<Rigidbody2D>> pendingBodies;
    std::vector<Ref<CircleCollider2D>> pendingColliders;
    std::vector<b2Body*> doomedBodies;
    std::vector<b2Fixture*> doomedFixtures;

    std::vector<ContactEvent> events;
};

State& St() {
    // Never destroyed: components torn down at exit may still hand their bodies back.
    static State* state = new State();
    return *state;
}

CircleCollider2D* ColliderOf(b2Fixture* fixture) {
    return FromUserData<CircleCollider2D>(fixture->GetUserData().pointer);
}

Rigidbody2D* RigidbodyOf(b2Body* body) { return FromUserData<Rigidbody2D>(body->GetUserData().pointer); }

bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < Physics2D::kLayerCount) return true;
    Log::Warning(std::string("Physics2D::") + what + ": layer " + std::to_string(layer) +
                 " is outside 0..31; ignored");
    return false;
}

bool InMask(std::uint32_t mask, int layer) { return ((mask >> layer) & 1u) != 0; }

void Notify(Entity& entity, EventKind kind, const Collision2D& collision) {
    // Handlers may add or remove components while we call them.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : entity.Components())
        if (dynamic_cast<ICollisionHandler*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (!c || c->IsPendingDestroy() || !c->IsActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<ICollisionHandler*>(c);
        switch (kind) {
        case EventKind::CollisionEnter: handler->OnCollisionEnter2D(collision); break;
        case EventKind::CollisionExit: handler->OnCollisionExit2D(collision); break;
        case EventKind::TriggerEnter: handler->OnTriggerEnter2D(collision); break;
        case EventKind::TriggerExit: handler->OnTriggerExit2D(collision); break;
        }
    }
}

void DeliverSide(const ContactEvent& e, bool sideA) {
    const Ref<CircleCollider2D>& self = sideA ? e.a : e.b;
    CircleCollider2D* collider = self.Get();
    if (!collider) return;
    Collision2D collision;
    collision.collider = self;
    collision.otherCollider = sideA ? e.b : e.a;
    collision.otherRigidbody = sideA ? e.bodyB : e.bodyA;
    collision.point = e.point;
    collision.normal = sideA ? e.normal : -e.normal;
    Ref<Entity> own(&collider->GetEntity());
    Rigidbody2D* body = (sideA ? e.bodyA : e.bodyB).Get();
    Ref<Entity> bodyEntity(body ? &body->GetEntity() : nullptr);
    Notify(*own, e.kind, collision);
    if (Entity* b = bodyEntity.Get(); b && bodyEntity != own) Notify(*b, e.kind, collision);
}

} // namespace

class Physics2D::Callbacks : public b2ContactFilter, public b2ContactListener {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return Physics2D::ShouldCollide(a, b); }
    void BeginContact(b2Contact* contact) override { Physics2D::RecordContact(contact, true); }
    void EndContact(b2Contact* contact) override { Physics2D::RecordContact(contact, false); }
};

void Physics2D::Install() {
    State& s = St();
    // Remove and add again: the id may be stale after Engine::Shutdown, and there must be one.
    if (s.hookId) Engine::RemoveHook(s.hookId);
    s.hookId = Engine::AddHook(FramePhase::FixedStep, [] { Step(Time::FixedDeltaTime()); });
}

void Physics2D::Uninstall() {
    State& s = St();
    if (s.hookId) Engine::RemoveHook(s.hookId);
    s.hookId = 0;
}

bool Physics2D::IsInstalled() { return St().hookId != 0; }

b2World& Physics2D::World() {
    State& s = St();
    if (!s.world) {
        if (!s.filter) s.filter = std::make_unique<Callbacks>();
        if (!s.listener) s.listener = std::make_unique<Callbacks>();
        s.world = std::make_unique<b2World>(ToB2(s.gravity));
        s.world->SetContactFilter(s.filter.get());
        s.world->SetContactListener(s.listener.get());
    }
    return *s.world;
}

bool Physics2D::HasWorld() { return St().world != nullptr; }

void Physics2D::Step(float seconds) {
    State& s = St();
    ENG_ASSERT(!s.locked, "Physics2D::Step was called from inside a step");
    if (s.locked) {
        Log::Error("Physics2D::Step was called from inside a step; ignored");
        return;
    }
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Physics2D::Step: a step of " + std::to_string(seconds) + " s is not valid; ignored");
        return;
    }
    Flush(); // bodies waiting since a reset or from before the world existed
    if (!s.world) return;

    s.locked = true;
    // No user code runs in these loops, so the lists hold still.
    for (const auto& ref : s.bodies)
        if (Rigidbody2D* body = ref.Get()) body->PreStep(seconds);
    for (const auto& ref : s.colliders)
        if (CircleCollider2D* collider = ref.Get()) collider->PreStep();

    // Nobody to hear contact events: Box2D then skips its per-contact callbacks (pre- and
    // post-solve of every touching pair) and no events are gathered. The simulation is the same.
    s.world->SetContactListener(ICollisionHandler::LiveCount() > 0 ? s.listener.get() : nullptr);
    s.world->Step(seconds, kVelocityIterations, kPositionIterations);

    for (const auto& ref : s.bodies)
        if (Rigidbody2D* body = ref.Get()) body->PostStep();

    // Handlers see the moved transforms; what they create or destroy waits for the flush.
    std::vector<ContactEvent> events = std::move(s.events);
    s.events.clear();
    for (const ContactEvent& e : events) {
        DeliverSide(e, true);
        DeliverSide(e, false);
    }
    s.locked = false;
    Flush();
}

void Physics2D::Flush() {
    State& s = St();
    if (s.locked) return;
    if (!s.world) {
        if (s.pendingBodies.empty() && s.pendingColliders.empty()) return;
        World(); // components left waiting by a reset
    }
    // Destructions first (fixtures before the bodies they may sit on), then creations.
    auto fixtures = std::move(s.doomedFixtures);
    s.doomedFixtures.clear();
    for (b2Fixture* f : fixtures) {
        b2Body* body = f->GetBody();
        body->DestroyFixture(f);
        if (Rigidbody2D* rb = RigidbodyOf(body)) rb->ApplyMass();
    }
    auto bodies = std::move(s.doomedBodies);
    s.doomedBodies.clear();
    for (b2Body* b : bodies) s.world->DestroyBody(b);

    auto pendingBodies = std::move(s.pendingBodies);
    s.pendingBodies.clear();
    for (const auto& ref : pendingBodies)
        if (Rigidbody2D* rb = ref.Get()) rb->CreateBody();
    auto pendingColliders = std::move(s.pendingColliders);
    s.pendingColliders.clear();
    for (const auto& ref : pendingColliders)
        if (CircleCollider2D* c = ref.Get()) c->Attach();
}

void Physics2D::Reset() {
    State& s = St();
    ENG_ASSERT(!s.locked, "Physics2D::Reset was called from inside a step");
    if (s.locked) {
        Log::Error("Physics2D::Reset was called from inside a step; ignored");
        return;
    }
    // Live components lose their bodies with the world and get new ones at the next step.
    for (const auto& ref : s.bodies)
        if (Rigidbody2D* rb = ref.Get()) {
            rb->ForgetBody();
            s.pendingBodies.push_back(ref);
        }
    for (const auto& ref : s.colliders)
        if (CircleCollider2D* c = ref.Get()) {
            c->LoseFixture();
            s.pendingColliders.push_back(ref);
        }
    s.bodies.clear();
    s.colliders.clear();
    s.doomedBodies.clear();
    s.doomedFixtures.clear();
    s.events.clear();
    s.world.reset();
    s.gravity = glm::vec2(0.0f);
    s.layerMasks.fill(kAllLayers);
    s.queriesHitTriggers = true;
}

glm::vec2 Physics2D::Gravity() { return St().gravity; }

void Physics2D::SetGravity(const glm::vec2& gravity) {
    if (!Finite(gravity)) {
        Log::Warning("Physics2D::SetGravity: gravity must be finite; kept");
        return;
    }
    State& s = St();
    if (gravity == s.gravity) return;
    s.gravity = gravity;
    if (s.world) {
        s.world->SetGravity(ToB2(gravity));
        // Sleeping bodies would otherwise hang in the air until touched.
        for (b2Body* b = s.world->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    }
}

bool Physics2D::LayersCollide(int a, int b) {
    return InMask(St().layerMasks[static_cast<std::size_t>(a)], b);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
    State& s = St();
    auto& maskA = s.layerMasks[static_cast<std::size_t>(a)];
    auto& maskB = s.layerMasks[static_cast<std::size_t>(b)];
    if (ignore) {
        maskA &= ~(1u << b);
        maskB &= ~(1u << a);
    } else {
        maskA |= 1u << b;
        maskB |= 1u << a;
    }
    // Contacts already made are checked again at the next step; new pairs are looked for too.
    for (const auto& ref : s.colliders)
        if (CircleCollider2D* c = ref.Get(); c && c->m_fixture && (c->m_layer == a || c->m_layer == b))
            c->m_fixture->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a, "GetIgnoreLayerCollision") || !ValidLayer(b, "GetIgnoreLayerCollision")) return false;
    return !LayersCollide(a, b);
}

void Physics2D::IgnoreCollision(CircleCollider2D* a, CircleCollider2D* b, bool ignore) {
    if (!a || !b) {
        Log::Warning("Physics2D::IgnoreCollision: a collider is missing; ignored");
        return;
    }
    if (a == b) return; // a collider never touches itself
    Ref<CircleCollider2D> refA(a), refB(b);
    const bool listed = std::find(a->m_ignored.begin(), a->m_ignored.end(), refB) != a->m_ignored.end();
    if (ignore == listed) return;
    if (ignore) {
        a->m_ignored.push_back(refB);
        b->m_ignored.push_back(refA);
    } else {
        std::erase(a->m_ignored, refB);
        std::erase(b->m_ignored, refA);
    }
    if (a->m_fixture) a->m_fixture->Refilter();
    if (b->m_fixture) b->m_fixture->Refilter();
}

bool Physics2D::GetIgnoreCollision(const CircleCollider2D* a, const CircleCollider2D* b) {
    if (!a || !b) return false;
    return a->Ignores(*b);
}

bool Physics2D::QueriesHitTriggers() { return St().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { St().queriesHitTriggers = hit; }

bool Physics2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    CircleCollider2D* a = ColliderOf(fixtureA);
    CircleCollider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return false; // retired, waiting for destruction
    return LayersCollide(a->m_layer, b->m_layer) && !a->Ignores(*b);
}

void Physics2D::RecordContact(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    CircleCollider2D* a = ColliderOf(fa);
    CircleCollider2D* b = ColliderOf(fb);
    if (!a || !b) return; // a retired fixture reported its exits when it was retired
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    ContactEvent e;
    e.kind = trigger ? (begin ? EventKind::TriggerEnter : EventKind::TriggerExit)
                     : (begin ? EventKind::CollisionEnter : EventKind::CollisionExit);
    e.a = a;
    e.b = b;
    e.bodyA = a->m_rigidbody;
    e.bodyB = b->m_rigidbody;
    const int points = contact->GetManifold()->pointCount;
    if (begin && !trigger && points > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        e.normal = FromB2(manifold.normal);
        glm::vec2 sum(0.0f);
        for (int i = 0; i < points; ++i) sum += FromB2(manifold.points[i]);
        e.point = sum / static_cast<float>(points);
    }
    St().events.push_back(e);
}

void Physics2D::RetireFixture(b2Fixture* fixture) {
    State& s = St();
    b2Body* body = fixture->GetBody();
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->IsTouching() && (contact->GetFixtureA() == fixture || contact->GetFixtureB() == fixture))
            RecordContact(contact, false);
    }
    fixture->GetUserData().pointer = 0;
    if (s.locked) {
        s.doomedFixtures.push_back(fixture);
        return;
    }
    body->DestroyFixture(fixture);
    if (Rigidbody2D* rb = RigidbodyOf(body)) rb->ApplyMass();
}

void Physics2D::RetireBody(b2Body* body) {
    State& s = St();
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
        if (edge->contact->IsTouching()) RecordContact(edge->contact, false);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
    body->GetUserData().pointer = 0;
    if (s.locked) {
        s.doomedBodies.push_back(body);
        return;
    }
    s.world->DestroyBody(body);
}

void Physics2D::QueueCreate(Rigidbody2D* body) { St().pendingBodies.emplace_back(body); }
void Physics2D::QueueAttach(CircleCollider2D* collider) { St().pendingColliders.emplace_back(collider); }

void Physics2D::Register(Rigidbody2D* body) {
    auto& list = St().bodies;
    body->m_registryIndex = list.size();
    list.emplace_back(body);
}

void Physics2D::Unregister(Rigidbody2D* body) {
    auto& list = St().bodies;
    std::size_t i = body->m_registryIndex;
    if (i >= list.size() || !(list[i] == body)) {
        auto it = std::find(list.begin(), list.end(), Ref<Rigidbody2D>(body));
        if (it == list.end()) return;
        i = static_cast<std::size_t>(it - list.begin());
    }
    list[i] = list.back();
    list.pop_back();
    if (i < list.size())
        if (Rigidbody2D* moved = list[i].Get()) moved->m_registryIndex = i;
}

void Physics2D::Register(CircleCollider2D* collider) {
    auto& list = St().colliders;
    collider->m_registryIndex = list.size();
    list.emplace_back(collider);
}

void Physics2D::Unregister(CircleCollider2D* collider) {
    auto& list = St().colliders;
    std::size_t i = collider->m_registryIndex;
    if (i >= list.size() || !(list[i] == collider)) {
        auto it = std::find(list.begin(), list.end(), Ref<CircleCollider2D>(collider));
        if (it == list.end()) return;
        i = static_cast<std::size_t>(it - list.begin());
    }
    list[i] = list.back();
    list.pop_back();
    if (i < list.size())
        if (CircleCollider2D* moved = list[i].Get()) moved->m_registryIndex = i;
}

std::vector<CircleCollider2D*> Physics2D::OverlapCircle(const glm::vec2& point, float radius,
                                                        std::uint32_t layerMask) {
    std::vector<CircleCollider2D*> out;
    if (!Finite(point) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Warning("Physics2D::OverlapCircle: the point and radius must be finite, the radius >= 0");
        return out;
    }
    State& s = St();
    if (!s.world) return out;

    struct Query : b2QueryCallback {
        b2Vec2 center;
        float radius;
        std::uint32_t mask;
        bool hitTriggers;
        std::vector<CircleCollider2D*>* out;
        bool ReportFixture(b2Fixture* fixture) override {
            CircleCollider2D* c = ColliderOf(fixture);
            if (!c || !InMask(mask, c->Layer()) || (fixture->IsSensor() && !hitTriggers)) return true;
            const auto* shape = static_cast<const b2CircleShape*>(fixture->GetShape());
            const b2Vec2 at = b2Mul(fixture->GetBody()->GetTransform(), shape->m_p);
            const float reach = radius + shape->m_radius;
            if (b2DistanceSquared(at, center) <= reach * reach) out->push_back(c);
            return true;
        }
    } query;
    query.center = ToB2(point);
    query.radius = radius;
    query.mask = layerMask;
    query.hitTriggers = s.queriesHitTriggers;
    query.out = &out;
    b2AABB box;
    box.lowerBound = b2Vec2(point.x - radius, point.y - radius);
    box.upperBound = b2Vec2(point.x + radius, point.y + radius);
    s.world->QueryAABB(&query, box);
    return out;
}

std::optional<RaycastHit2D> Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                               float distance, std::uint32_t layerMask) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance < 0.0f) {
        Log::Warning("Physics2D::Raycast: origin and direction must be finite, the distance >= 0");
        return std::nullopt;
    }
    const float length = glm::length(direction);
    if (!(length > 1e-12f)) {
        Log::Warning("Physics2D::Raycast: the direction has no length");
        return std::nullopt;
    }
    State& s = St();
    if (!s.world || distance == 0.0f) return std::nullopt;
    // An endless ray still needs an end point; this one lies far beyond any scene, and close
    // enough that the hit point keeps its precision.
    const float reach = std::min(distance, 1.0e4f);
    const glm::vec2 end = origin + direction / length * reach;

    struct Closest : b2RayCastCallback {
        std::uint32_t mask;
        bool hitTriggers;
        float reach;
        std::optional<RaycastHit2D> hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            CircleCollider2D* c = ColliderOf(fixture);
            if (!c || !InMask(mask, c->Layer()) || (fixture->IsSensor() && !hitTriggers)) return -1.0f;
            RaycastHit2D h;
            h.collider = c;
            h.point = FromB2(point);
            h.normal = FromB2(normal);
            h.fraction = fraction;
            h.distance = fraction * reach;
            hit = h;
            return fraction; // clip the ray: only nearer hits can follow
        }
    } closest;
    closest.mask = layerMask;
    closest.hitTriggers = s.queriesHitTriggers;
    closest.reach = reach;
    s.world->RayCast(&closest, ToB2(origin), ToB2(end));
    return closest.hit;
}

bool Physics2D::IsLocked() { return St().locked; }

int Physics2D::BodyCount() {
    const State& s = St();
    return s.world ? s.world->GetBodyCount() : 0;
}

} // namespace eng

// Box2D times every step for its profile, which nothing here reads: two clock reads per step and
// per island, a few per cent of a headless frame. The system's Box2D is a shared library that
// calls its timer through the symbol table, so these definitions take the timer's place and the
// clock is never read. The browser build links Box2D statically and keeps its own timer.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif
