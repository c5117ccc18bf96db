/*
 * Describes battle effects as prefab builders and hands them out by name. Each builder function
 * adds child emitters to a root through Burst, or through Ring, Sparks, Puffs and Risers, which
 * call Burst and then override its defaults; the returned reference lets the builder adjust the
 * emitter further. Build wraps such a function with the sprite registration before it and the
 * combining component after it. Templates pairs names with builders once, and Get, Has and Names
 * read that shared map.
 */
#include "game/battle/BrevantGEffectLibrary.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "game/art/BrevantGBattleArt.h"

namespace Brevant {
namespace {

using Art = BrevantGBattleArt;
using eng::FloatRange;
using eng::ParticleShape;
using eng::ParticleSystem;
using eng::SimulationSpace;

// Effects draw over units and castles, below the HUD.
constexpr int kEffectOrder = 40;

// Splits a 24-bit colour into channels of 0 to 1, so 0xfff1c0 gives 1.0, 0.945 and 0.753. Alpha
// comes separately because bits above the lower 24 are masked off.
glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}

// Full colour for most of a particle's life, then a fade.
eng::ColorGradient FadeOut(float holdUntil = 0.6f) {
    // The keys stay white, so only alpha changes over the lifetime. holdUntil has to lie between 0
    // and 1 to keep the keys in time order; with 0.2 and a life of 0.15 s the fade begins after
    // 0.03 s.
    eng::ColorGradient g;
    g.keys = {
        {0.0f, glm::vec4(1.0f)}, {holdUntil, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    return g;
}

// One burst of particles: a child emitter of the effect root that fires `count` at once.
ParticleSystem& Burst(eng::Entity& root, const char* name, const char* sprite, int count) {
    // The child belongs to the root, so callers may adjust the returned emitter while building but
    // do not own it.
    eng::Entity* child = eng::Entity::Create(name, &root);
    auto& ps = child->AddComponent<ParticleSystem>();
    // The emitter does not start by itself; the combining component on the root gathers the bursts
    // and is what plays them together.
    ps.playOnAwake = false;
    ps.looping = false;
    // With no steady rate only the burst list emits. An effect that should keep emitting has to
    // set both a rate and a longer duration, as SkillAttack does.
    ps.emissionRate = 0.0f;
    ps.bursts = {{0.0f, count}};
    ps.duration = 0.1f;
    // Particles stay where they were emitted even if the root moves on; effects that ride on a
    // unit switch this to Local.
    ps.simulationSpace = SimulationSpace::World;
    ps.shape = ParticleShape::Point;
    ps.colorOverLifetime = FadeOut();
    ps.sortingOrder = kEffectOrder;
    ps.SetSprite(sprite);
    return ps;
}

// A ring that flashes out from the centre.
ParticleSystem& Ring(eng::Entity& root, glm::vec4 colour, float size, float grow, float life) {
    ParticleSystem& ps = Burst(root, "Ring", Art::FX_RING, 1);
    ps.startSpeed = 0.0f;
    ps.startSize = size;
    ps.sizeAtEnd = grow;
    ps.startLifetime = life;
    ps.startColor = colour;
    // Replaces the default hold of 0.6 from Burst, so a ring is already fading for most of its
    // growth.
    ps.colorOverLifetime = FadeOut(0.2f);
    return ps;
}

ParticleSystem& Sparks(eng::Entity& root, glm::vec4 colour, int count, FloatRange speed, FloatRange life,
                       FloatRange size) {
    ParticleSystem& ps = Burst(root, "Sparks", Art::FX_SPARK, count);
    ps.startSpeed = speed;
    ps.startLifetime = life;
    ps.startSize = size;
    ps.startRotation = {0.0f, 90.0f};
    ps.startColor = colour;
    ps.sizeAtEnd = 0.3f;
    return ps;
}

ParticleSystem& Puffs(eng::Entity& root, glm::vec4 colour, int count, FloatRange speed, FloatRange life,
                      FloatRange size) {
    ParticleSystem& ps = Burst(root, "Puffs", Art::FX_PUFF, count);
    // Starts the puffs on a small circle instead of a single point, so they do not all lie on top
    // of each other in the first frame.
    ps.shape = ParticleShape::Circle;
    ps.shapeRadius = 0.08f;
    ps.startSpeed = speed;
    ps.startLifetime = life;
    ps.startSize = size;
    ps.startRotation = {0.0f, 360.0f};
    ps.startColor = colour;
    ps.sizeAtEnd = 1.6f;
    ps.colorOverLifetime = FadeOut(0.35f);
    return ps;
}

// Icons that float up and fade (hearts, shields, stars).
ParticleSystem& Risers(eng::Entity& root, const char* sprite, int count, FloatRange size) {
    ParticleSystem& ps = Burst(root, "Risers", sprite, count);
    ps.shape = ParticleShape::Cone;
    ps.coneAngle = 35.0f;
    ps.shapeRadius = 0.15f;
    ps.startSpeed = {0.9f, 1.7f};
    ps.startLifetime = {0.55f, 0.85f};
    ps.startSize = size;
    // A light pull that slows the icons: over the longest life of 0.85 s it takes about 1.0 off
    // the upward speed, so one launched straight up at 1.7 is still rising when it fades.
    ps.gravity = {0.0f, -1.2f, 0.0f};
    ps.sizeAtEnd = 0.7f;
    return ps;
}

void Build(eng::Entity& root, const std::function<void(eng::Entity&)>& fill) {
    // Has to come before fill, because the emitters name these sprites in SetSprite.
    Art::RegisterBattleSprites();
    fill(root);
    // The root comes last so it collects every burst at once.
    root.AddComponent<TAVIK::BrevantTAVIKCombineEffect>();
}

void HitSpark(eng::Entity& root) {
    Sparks(root, Hex(0xfff1c0), 6, {1.5f, 3.0f}, {0.15f, 0.3f}, {0.12f, 0.2f});
    Ring(root, Hex(0xffffff, 0.9f), 0.25f, 2.2f, 0.15f);
}

void ArrowHit(eng::Entity& root) {
    Sparks(root, Hex(0xffe08a), 4, {1.0f, 2.2f}, {0.12f, 0.25f}, {0.08f, 0.14f});
    ParticleSystem& chips = Burst(root, "Chips", Art::FX_DEBRIS, 3);
    chips.startSpeed = {0.8f, 1.6f};
    chips.startLifetime = {0.2f, 0.35f};
    chips.startSize = {0.05f, 0.09f};
    chips.startRotation = {0.0f, 360.0f};
    // Chips get a pull of their own and drop, while the sparks of the same hit fly straight.
    chips.gravity = {0.0f, -8.0f, 0.0f};
}

void Explosion(eng::Entity& root) {
    Puffs(root, Hex(0xffb15a), 8, {0.8f, 1.6f}, {0.35f, 0.6f}, {0.3f, 0.5f});
    Sparks(root, Hex(0xffe066), 10, {2.0f, 4.0f}, {0.2f, 0.4f}, {0.1f, 0.18f});
    Ring(root, Hex(0xffd08a, 0.9f), 0.4f, 2.6f, 0.22f);
}

void EnemyDestroy(eng::Entity& root) {
    Puffs(root, Hex(0xf2f0f8), 7, {0.5f, 1.2f}, {0.35f, 0.55f}, {0.25f, 0.4f});
    ParticleSystem& stars = Risers(root, Art::FX_STAR, 5, {0.12f, 0.2f});
    stars.startSpeed = {1.5f, 2.5f};
    // Much stronger than the pull set in Risers: even a star launched straight up at 2.5 turns
    // after about 0.42 s, before the shortest life of 0.55 s ends, so the stars arc over and fall.
    stars.gravity = {0.0f, -6.0f, 0.0f};
    stars.startRotation = {0.0f, 72.0f};
}

void CastleDestroy(eng::Entity& root) {
    ParticleSystem& debris = Burst(root, "Debris", Art::FX_DEBRIS, 18);
    debris.shape = ParticleShape::Cone;
    debris.coneAngle = 60.0f;
    debris.shapeRadius = 0.5f;
    debris.startSpeed = {3.0f, 6.0f};
    debris.startLifetime = {0.8f, 1.3f};
    debris.startSize = {0.15f, 0.32f};
    debris.startRotation = {0.0f, 360.0f};
    debris.gravity = {0.0f, -12.0f, 0.0f};
    // Debris rises for at most 0.5 s (6 / 12) but lives 0.8 s or longer. The late fade keeps it
    // visible on the way down.
    debris.colorOverLifetime = FadeOut(0.8f);
    // Widens the circle from 0.08 to 0.5 through the returned reference, the same radius the
    // debris starts from.
    Puffs(root, Hex(0xd8d0c8), 14, {1.0f, 2.0f}, {0.6f, 1.0f}, {0.6f, 1.0f}).shapeRadius = 0.5f;
    Sparks(root, Hex(0xffc04a), 16, {2.5f, 5.0f}, {0.3f, 0.6f}, {0.15f, 0.28f});
    Ring(root, Hex(0xfff0d0, 0.9f), 0.8f, 4.0f, 0.35f);
}

void SpawnEnemy(eng::Entity& root) {
    Ring(root, Hex(0x5fd8e8, 0.9f), 0.35f, 2.4f, 0.35f);
    ParticleSystem& up = Sparks(root, Hex(0x8ff0ff), 8, {1.2f, 2.2f}, {0.3f, 0.5f}, {0.1f, 0.16f});
    // Turns the sparks from a point burst into an upward-style cone; Sparks itself leaves the
    // shape at the Point set by Burst.
    up.shape = ParticleShape::Cone;
    up.coneAngle = 40.0f;
    up.shapeRadius = 0.2f;
    Risers(root, Art::FX_STAR, 4, {0.1f, 0.16f});
}

void SpawnHealth(eng::Entity& root) {
    Risers(root, Art::FX_HEART, 6, {0.18f, 0.26f});
    Sparks(root, Hex(0xffb0c8), 6, {0.8f, 1.6f}, {0.3f, 0.5f}, {0.08f, 0.14f});
    Ring(root, Hex(0xff8aa8, 0.8f), 0.3f, 2.0f, 0.3f);
}

void SpawnShield(eng::Entity& root) {
    Risers(root, Art::FX_SHIELD, 5, {0.18f, 0.26f});
    Ring(root, Hex(0x6fc0ff, 0.9f), 0.4f, 2.4f, 0.35f);
    Sparks(root, Hex(0xc8e8ff), 6, {0.8f, 1.6f}, {0.3f, 0.5f}, {0.08f, 0.14f});
}

// The skill effects ride on a unit: they emit for a moment in the unit's own space.
void SkillAttack(eng::Entity& root) {
    ParticleSystem& flames = Sparks(root, Hex(0xff7a3a), 0, {0.5f, 1.0f}, {0.35f, 0.6f}, {0.1f, 0.18f});
    // Sparks was given a count of 0, and this list replaces its burst: 6 flames at once, then
    // about 17 more from 14 a second over 1.2 s.
    flames.bursts = {{0.0f, 6}};
    flames.emissionRate = 14.0f;
    flames.duration = 1.2f;
    flames.shape = ParticleShape::Cone;
    flames.coneAngle = 20.0f;
    flames.shapeRadius = 0.2f;
    flames.simulationSpace = SimulationSpace::Local;
    Ring(root, Hex(0xff6a3a, 0.8f), 0.3f, 2.2f, 0.3f);
}

void SkillShield(eng::Entity& root) {
    ParticleSystem& rings = Ring(root, Hex(0x7ec8ff, 0.8f), 0.5f, 1.6f, 0.45f);
    // The duration below has to stay above the last burst time, 0.8, or the third ring would not
    // be emitted. Each ring lives 0.45 s and the next follows after 0.4 s, so they overlap
    // slightly.
    rings.bursts = {{0.0f, 1}, {0.4f, 1}, {0.8f, 1}};
    rings.duration = 0.85f;
    rings.simulationSpace = SimulationSpace::Local;
    Risers(root, Art::FX_SHIELD, 1, 0.24f).simulationSpace = SimulationSpace::Local;
}

void ShapeUpgrade(eng::Entity& root) {
    ParticleSystem& stars = Burst(root, "Stars", Art::FX_STAR, 10);
    stars.startSpeed = {1.5f, 3.0f};
    stars.startLifetime = {0.35f, 0.6f};
    stars.startSize = {0.14f, 0.24f};
    stars.startRotation = {0.0f, 72.0f};
    stars.sizeAtEnd = 0.4f;
    stars.sortingOrder = 200; // over the board
    // The sorting order belongs to each emitter, not to the root, so every burst of this effect
    // has to be raised from kEffectOrder separately.
    Sparks(root, Hex(0xffe680), 12, {2.0f, 3.5f}, {0.25f, 0.45f}, {0.1f, 0.16f}).sortingOrder = 200;
    Ring(root, Hex(0xfff4c0, 0.9f), 0.4f, 2.6f, 0.3f).sortingOrder = 200;
}

void CoinDrop(eng::Entity& root) {
    Sparks(root, Hex(0xffe066), 5, {0.8f, 1.6f}, {0.2f, 0.35f}, {0.08f, 0.14f});
    // These are decoration: their count of 3 has no link to the amount of the pickup whose Spawn
    // plays this effect.
    ParticleSystem& coins = Burst(root, "Coins", Art::FX_COIN, 3);
    coins.shape = ParticleShape::Cone;
    coins.coneAngle = 30.0f;
    coins.startSpeed = {1.5f, 2.5f};
    coins.startLifetime = {0.3f, 0.45f};
    coins.startSize = {0.1f, 0.14f};
    coins.gravity = {0.0f, -9.0f, 0.0f};
}

void Win(eng::Entity& root) {
    // One emitter per colour, since startColor is set for a whole emitter: 4 times 15 gives 60
    // pieces.
    for (std::uint32_t colour : {0xffd23fu, 0x3fc8ffu, 0xff5fa8u, 0x7ee05au}) {
        ParticleSystem& confetti = Burst(root, "Confetti", Art::FX_CONFETTI, 15);
        confetti.shape = ParticleShape::Cone;
        confetti.coneAngle = 35.0f;
        confetti.shapeRadius = 1.2f;
        confetti.startSpeed = {4.0f, 7.0f};
        confetti.startLifetime = {1.5f, 2.2f};
        confetti.startSize = {0.12f, 0.18f};
        confetti.startRotation = {0.0f, 360.0f};
        confetti.startColor = Hex(colour);
        confetti.gravity = {0.0f, -6.0f, 0.0f};
        confetti.colorOverLifetime = FadeOut(0.75f);
    }
    ParticleSystem& stars = Risers(root, Art::FX_STAR, 10, {0.16f, 0.28f});
    // Spreads the stars over the same width as the confetti instead of the 0.15 from Risers.
    stars.shapeRadius = 1.2f;
    stars.startSpeed = {2.5f, 4.5f};
    stars.gravity = {0.0f, -4.0f, 0.0f};
}

using Library = std::map<std::string, std::unique_ptr<eng::Prefab>, std::less<>>;

// The map compares with std::less<>, so lookups take a string_view without building a string. A
// new effect needs a builder function, a name constant and a row in this table.
Library& Templates() {
    // Kept for the process (never destroyed), so templates outlive every scene that names them.
    static Library* library = [] {
        auto* lib = new Library();
        const std::pair<const char*, void (*)(eng::Entity&)> effects[] = {
            {BrevantGEffectLibrary::HIT_SPARK, HitSpark},
            {BrevantGEffectLibrary::ARROW_HIT, ArrowHit},
            {BrevantGEffectLibrary::EXPLOSION, Explosion},
            {BrevantGEffectLibrary::ENEMY_DESTROY, EnemyDestroy},
            {BrevantGEffectLibrary::CASTLE_DESTROY, CastleDestroy},
            {BrevantGEffectLibrary::SPAWN_ENEMY, SpawnEnemy},
            {BrevantGEffectLibrary::SPAWN_HEALTH, SpawnHealth},
            {BrevantGEffectLibrary::SPAWN_SHIELD, SpawnShield},
            {BrevantGEffectLibrary::SKILL_ATTACK, SkillAttack},
            {BrevantGEffectLibrary::SKILL_SHIELD, SkillShield},
            {BrevantGEffectLibrary::SHAPE_UPGRADE, ShapeUpgrade},
            {BrevantGEffectLibrary::COIN_DROP, CoinDrop},
            {BrevantGEffectLibrary::WIN, Win},
        };
        for (const auto& [name, fill] : effects) {
            // Copies the function pointer into the builder, because the table it comes from is
            // local and gone once this initialiser returns. On a repeated name emplace would keep
            // the first entry.
            auto builder = [fill = fill](eng::Entity& root) { Build(root, fill); };
            lib->emplace(name, std::make_unique<eng::Prefab>(name, builder));
        }
        return lib;
    }();
    return *library;
}

} // namespace

// The map keeps ownership, so callers must not delete the result, and the pointer stays valid for
// the process.
const eng::Prefab* BrevantGEffectLibrary::Get(std::string_view name) {
    const Library& lib = Templates();
    if (auto it = lib.find(name); it != lib.end()) return it->second.get();
    eng::Log::Warning("BrevantGEffectLibrary: no effect named '" + std::string(name) + "'");
    return nullptr;
}

bool BrevantGEffectLibrary::Has(std::string_view name) {
    const Library& lib = Templates();
    return lib.find(name) != lib.end();
}

// The sorted order comes from the map's keys; the strings are copies the caller may change.
std::vector<std::string> BrevantGEffectLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Templates()) names.push_back(entry.first);
    return names;
}

} // namespace Brevant
