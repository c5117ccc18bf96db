/*
 * Emits, moves and draws particles kept in one list. Simulate ages and moves the living ones, then
 * emits by rate and by bursts through EmitOne, which draws each particle's starting values.
 * m_emitting says that new particles are being made, while m_playing stays set after a stop until
 * the last particle has died. Positions are stored in world or local space according to
 * simulationSpace, and EmitOne, ParticleWorldPosition and DrawWorld have to agree on which.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Loops walked in one step at most; a step longer than that many loops skips the rest.
constexpr int kMaxLoopsPerStep = 64;

} // namespace

// The ends may come in either order: 3 and 1 draw from 1 to 3.
float FloatRange::Sample() const {
    if (min == max) return min; // keeps fixed values from consuming random numbers
    return Random::Range(std::min(min, max), std::max(min, max));
}

// Keys must be sorted by time. With keys at 0.2 and 0.6, a t of 0.3 gives f = 0.25. Outside the
// keys the nearest end colour holds, and without keys the result is white, which leaves the
// particle's own colour unchanged.
glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].color + (keys[i].color - keys[i - 1].color) * f;
        }
    }
    return keys.back().color;
}

bool ParticleSystem::SetSprite(std::string_view name) {
    sprite = name.empty() ? nullptr : SpriteRegistry::Find(name);
    return sprite != nullptr;
}

template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
    fn(*this);
    if (!withChildren) return;
    for (ParticleSystem* ps : GetEntity().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this) fn(*ps);
}

// Does nothing while already emitting, so a repeated Play does not restart the clock. After a Stop
// it starts over from 0, and particles still alive stay.
void ParticleSystem::PlaySelf() {
    if (m_emitting) return;
    m_playing = true;
    m_emitting = true;
    m_time = 0.0f;
    m_delayChosen = false; // drawn at the first step, so settings made after Play still count
    m_delayLeft = 0.0f;
    m_emitDebt = 0.0;
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& ps) {
        ps.m_emitting = false;
        if (clear) ps.m_particles.clear();
        if (ps.m_particles.empty()) ps.m_playing = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        ps.m_particles.clear();
        if (!ps.m_emitting) ps.m_playing = false;
    });
}

// Works whether or not the system is emitting, and leaves its clock and rate debt alone. The loop
// ends at maxParticles, so a huge count stops early.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& tr = GetTransform();
    const glm::mat4 toWorld = tr.LocalToWorldMatrix();
    const glm::quat rotation = tr.Rotation();
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) EmitOne(toWorld, rotation);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (m_emitting || !m_particles.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* ps : GetEntity().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && (ps->m_emitting || !ps->m_particles.empty())) return true;
    return false;
}

glm::vec3 ParticleSystem::ParticleWorldPosition(const Particle& particle) const {
    if (simulationSpace == SimulationSpace::World) return particle.position;
    return GetTransform().TransformPoint(particle.position);
}

void ParticleSystem::EmitOne(const glm::mat4& toWorld, const glm::quat& worldRotation) {
    if (ParticleCount() >= maxParticles) return;
    glm::vec2 position(0.0f);
    glm::vec2 direction(0.0f, 1.0f);
    switch (shape) {
    case ParticleShape::Point: {
        const float a = Random::Range(0.0f, 360.0f) * kDegToRad;
        direction = {std::cos(a), std::sin(a)};
        break;
    }
    case ParticleShape::Circle: {
        const float a = Random::Range(0.0f, 360.0f) * kDegToRad;
        // With a radius of 2, a draw of 0.25 gives r = 1: a quarter of the particles land within
        // half the radius, which holds a quarter of the area.
        const float r = std::max(0.0f, shapeRadius) * std::sqrt(Random::Value()); // uniform over the disc
        direction = {std::cos(a), std::sin(a)};
        position = direction * r;
        break;
    }
    case ParticleShape::Cone: {
        // Start points lie on a line of width 2r along x. coneAngle is a half angle: 30 spreads
        // directions up to 30 degrees to each side of up.
        const float r = std::max(0.0f, shapeRadius);
        position.x = r > 0.0f ? Random::Range(-r, r) : 0.0f;
        const float half = std::clamp(coneAngle, 0.0f, 180.0f);
        const float a = (half > 0.0f ? Random::Range(-half, half) : 0.0f) * kDegToRad;
        direction = {-std::sin(a), std::cos(a)};
        break;
    }
    }
    Particle p;
    p.lifetime = startLifetime.Sample();
    const float speed = startSpeed.Sample();
    p.size = startSize.Sample();
    p.rotation = startRotation.Sample();
    p.color = startColor;
    const glm::vec3 velocity(direction * speed, 0.0f);
    // In world space the position takes the full matrix but the velocity only the rotation, so the
    // entity's scale does not change the speed. In local space both stay untransformed, and the
    // particles follow the entity when drawn.
    if (simulationSpace == SimulationSpace::World) {
        p.position = glm::vec3(toWorld * glm::vec4(position, 0.0f, 1.0f));
        p.velocity = worldRotation * velocity;
    } else {
        p.position = glm::vec3(position, 0.0f);
        p.velocity = velocity;
    }
    m_particles.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to, bool inclusiveEnd, const glm::mat4& toWorld,
                                const glm::quat& rotation) {
    // Covers times from the start up to but not including the end, so a burst between two steps
    // fires once. The last step of a one-shot run includes its end, or a burst at exactly the
    // duration would be lost.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && (b.time < to || (inclusiveEnd && b.time <= to)))
            for (int i = 0; i < b.count; ++i) EmitOne(toWorld, rotation);
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;

    // Age and move what lives, then emit: newborns start this frame at their birth place.
    for (Particle& p : m_particles) p.age += seconds;
    // remove_if keeps the survivors in order and newborns go to the back, so older particles are
    // drawn first.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return !(p.age < p.lifetime); }),
                      m_particles.end());
    for (Particle& p : m_particles) {
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }

    if (m_emitting) {
        if (!m_delayChosen) {
            m_delayLeft = std::max(0.0f, startDelay.Sample());
            m_delayChosen = true;
        }
        float left = seconds;
        // A delay of 0.5 with steps of 0.2 uses up two steps and half of the third, which then
        // emits for its remaining 0.1. The delay is not repeated when a loop wraps.
        if (m_delayLeft > 0.0f) {
            const float wait = std::min(left, m_delayLeft);
            m_delayLeft -= wait;
            left -= wait;
        }
        if (left > 0.0f) {
            const Transform& tr = GetTransform();
            const glm::mat4 toWorld = tr.LocalToWorldMatrix();
            const glm::quat rotation = tr.Rotation();
            const float length = std::max(0.0f, duration);
            auto emitForRate = [&](float span) {
                // Carries fractions of a particle between steps: 10 per second over 0.25 s adds
                // 2.5, emits 2 and keeps 0.5. The whole part is paid off even when maxParticles
                // blocks it, so no backlog bursts out later. The slack can take the difference
                // just below 0, hence the max.
                m_emitDebt += static_cast<double>(std::max(0.0f, emissionRate)) * span;
                // A hair of slack so 60 frames of 1/60 s at 10 per second make exactly 10.
                const double whole = std::floor(m_emitDebt + 1e-6);
                m_emitDebt = std::max(0.0, m_emitDebt - whole);
                for (double i = 0; i < whole; i += 1.0) EmitOne(toWorld, rotation);
            };
            if (looping && length > 0.0f) {
                for (int loops = 0; left > 0.0f && loops < kMaxLoopsPerStep; ++loops) {
                    // Splits the step at the loop end: with a length of 1, a time of 0.9 and 0.3
                    // left, it runs 0.1, returns to 0 and runs 0.2.
                    const float step = std::min(left, length - m_time);
                    EmitBursts(m_time, m_time + step, false, toWorld, rotation);
                    emitForRate(step);
                    m_time += step;
                    left -= step;
                    if (m_time >= length) m_time = 0.0f;
                }
            } else {
                // A duration of 0 also comes here, even when looping: bursts at time 0 fire
                // through the inclusive end, the rate adds nothing, and emission stops.
                const float end = std::min(m_time + left, length);
                const bool finished = m_time + left >= length;
                EmitBursts(m_time, end, finished, toWorld, rotation);
                emitForRate(end - m_time);
                m_time = end;
                if (finished) m_emitting = false;
            }
        }
    }
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

// m_emitting has to be reset for the next OnEnable, since PlaySelf returns early while it is set.
void ParticleSystem::OnDisable() {
    m_particles.clear();
    m_playing = false;
    m_emitting = false;
}

// A simulationSpeed of 0 pauses the system, because Simulate ignores steps that are not positive.
void ParticleSystem::Update() { Simulate(Time::DeltaTime() * simulationSpeed); }

void ParticleSystem::DrawWorld(const glm::mat4& worldToScreen, QuadSink& sink) const {
    if (m_particles.empty()) return;
    const bool textured = sprite && sprite->Valid();
    const glm::mat4 m = simulationSpace == SimulationSpace::World
                            ? worldToScreen
                            : worldToScreen * GetTransform().LocalToWorldMatrix();
    // The projection is affine: x, y of each corner from a 2D map plus the particle's depth term.
    const glm::vec2 col0(m[0]), col1(m[1]), col2(m[2]), col3(m[3]);
    glm::vec2 uvs[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    float aspect = 1.0f;
    if (textured) {
        sprite->CornerUvs(uvs);
        aspect = static_cast<float>(sprite->rect.height) / static_cast<float>(sprite->rect.width);
    }
    static const std::shared_ptr<const PixelImage> kNoTexture;
    const std::shared_ptr<const PixelImage>& texture = textured ? sprite->image : kNoTexture;
    for (const Particle& p : m_particles) {
        const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const glm::vec4 colour = p.color * colorOverLifetime.Evaluate(t);
        if (!(colour.a > 0.0f)) continue;
        // sizeAtEnd is a factor reached linearly: a size of 2 with sizeAtEnd 0.5 is 1.5 wide at
        // half its life. The height follows from aspect, so a 64 by 32 sprite drawn 2 wide is 1
        // high.
        const float width = p.size * (1.0f + (sizeAtEnd - 1.0f) * t);
        if (!(width > 0.0f)) continue;
        const glm::vec2 half(width * 0.5f, width * aspect * 0.5f);
        glm::vec2 ax(half.x, 0.0f);
        glm::vec2 ay(0.0f, half.y);
        if (p.rotation != 0.0f) {
            const float r = p.rotation * kDegToRad;
            const float cs = std::cos(r);
            const float sn = std::sin(r);
            ax = {cs * half.x, sn * half.x};
            ay = {-sn * half.y, cs * half.y};
        }
        const glm::vec2 c(p.position);
        // Corners run from minus x, minus y around to minus x, plus y, and are paired with uvs by
        // index, so the two orders must change together.
        const glm::vec2 local[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
        const glm::vec2 offset = col3 + col2 * p.position.z;
        glm::vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = col0 * local[i].x + col1 * local[i].y + offset;
        sink.AddQuad(texture, grey, corners, uvs, colour);
    }
}

} // namespace eng
