#pragma once
// A particle emitter: plays for `duration` seconds (over and over when looping) after a start
// delay, emitting at a rate per second and in bursts at set times, each particle born from the
// emitter's shape with a random lifetime, speed, size and rotation from their ranges, pulled by
// gravity, tinted by its start colour times a colour-over-lifetime gradient. Particles live in
// the emitter's local space (they move with it) or in world space (left behind). Every random
// draw goes through eng::Random, so a seed replays the same effect. Drawn as sprite quads (or
// plain coloured squares without a sprite) among the world sprites by sortingOrder.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/WorldDrawable.h"

namespace eng {

struct Sprite;

/// A value drawn uniformly from [min, max] (a single value when both are equal).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    /// A draw from the shared random generator (none when the range is one value).
    float Sample() const;
};

/// Particles emitted at once when the system's time passes `time` (every loop when looping).
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// Colours over a particle's life (time 0 birth, 1 death), linear between keys.
struct ColorGradient {
    struct Key {
        float time = 0.0f;
        glm::vec4 color{1.0f};
    };
    /// Sorted by time; empty means white all along.
    std::vector<Key> keys;

    /// The colour at life fraction t (clamped to the end keys).
    glm::vec4 Evaluate(float t) const;
};

enum class ParticleShape {
    Point,  ///< from the emitter's origin in every direction
    Circle, ///< from inside a disc of shapeRadius, outwards
    Cone,   ///< from a line of ±shapeRadius across the emitter, up (+y) within ±coneAngle
};

enum class SimulationSpace { Local, World };

struct Particle {
    /// In the emitter's local space or in world space, by the system's simulation space.
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f; ///< degrees
    glm::vec4 color{1.0f};
};

class ParticleSystem : public Component, public WorldDrawable {
public:
    /// Seconds of one play (one loop).
    float duration = 5.0f;
    bool looping = true;
    /// Plays whenever the component becomes enabled.
    bool playOnAwake = true;
    /// Seconds after Play before the first emission.
    FloatRange startDelay{0.0f};
    FloatRange startLifetime{5.0f};
    /// World units per second along the emission direction.
    FloatRange startSpeed{5.0f};
    /// Width in world units (height follows the sprite's aspect).
    FloatRange startSize{1.0f};
    /// Degrees.
    FloatRange startRotation{0.0f};
    glm::vec4 startColor{1.0f};
    /// Multiplies startColor over each particle's life.
    ColorGradient colorOverLifetime;
    /// Size multiplier reached at the end of a particle's life (linear from 1).
    float sizeAtEnd = 1.0f;
    /// Acceleration in units per second², in the simulation space.
    glm::vec3 gravity{0.0f};
    /// Particles per second while emitting.
    float emissionRate = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.0f;
    /// Half-angle of the cone, degrees.
    float coneAngle = 25.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    /// Emission stops while this many particles live.
    int maxParticles = 1000;
    /// Speed of the simulation (0 freezes it).
    float simulationSpeed = 1.0f;
    /// What each particle shows (a registry sprite); null draws plain squares.
    const Sprite* sprite = nullptr;
    int sortingOrder = 0;
    bool grey = false;

    /// Looks the sprite up in the registry (an empty name clears it). True when found.
    bool SetSprite(std::string_view name);

    /// Starts playing from time 0, unless it is emitting already. With children, the particle
    /// systems of the entities below too.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless `clear` removes them at once.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle (emission carries on if playing).
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);
    /// Playing: emitting, or stopped emitting with particles still alive.
    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_emitting; }
    /// Emitting or holding live particles (this system and, with children, those below).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// World position of a live particle.
    glm::vec3 ParticleWorldPosition(const Particle& particle) const;
    /// Seconds into the current loop (0 before emission starts).
    float SystemTime() const { return m_time; }

    /// Moves the simulation on by `seconds` (Update does this with frame time × simulationSpeed).
    void Simulate(float seconds);

    int WorldSortingOrder() const override { return sortingOrder; }
    void DrawWorld(const glm::mat4& worldToScreen, QuadSink& sink) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Fn>
    void ForEachSystem(bool withChildren, Fn&& fn);
    void PlaySelf();
    void EmitOne(const glm::mat4& toWorld, const glm::quat& worldRotation);
    void EmitBursts(float from, float to, bool inclusiveEnd, const glm::mat4& toWorld,
                    const glm::quat& rotation);

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_delayChosen = false;
    float m_delayLeft = 0.0f;
    float m_time = 0.0f;
    double m_emitDebt = 0.0; // fractional particles owed by the emission rate
};

} // namespace eng
