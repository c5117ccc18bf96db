/*
 * Turns catalog values into prefabs, each with a builder that fills in a root entity. MakeUnit
 * settles the skeleton and the projectile first and hands them to the builder, so loading and its
 * warning happen once per template. The builder then works in order: physics, look and points come
 * before the unit component that is wired to them, and the flash and the health bar follow.
 * Projectiles come from a library shared by all units, filled one entry at a time on demand.
 */
#include "game/battle/BrevantGUnitTemplates.h"

#include <filesystem>
#include <map>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/BrevantGUnitBodyArt.h"
#include "game/battle/BrevantGBullet.h"
#include "game/battle/BrevantGBulletArrow.h"
#include "game/battle/BrevantGBulletBomb.h"
#include "game/battle/BrevantGBulletBombCanon.h"
#include "game/battle/BrevantGCastle.h" // completes BrevantGEnemy's inline owner setter
#include "game/battle/BrevantGEffectLibrary.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/BrevantGEnemyHealthBar.h"
#include "game/battle/BrevantGRendererDamageBlink.h"

namespace Brevant {

namespace {

// Units draw over the ground and under bars; shots over units.
constexpr int kUnitSortingOrder = 20;
constexpr int kBossSortingOrder = 21;
constexpr int kShotSortingOrder = 30;

using ProjectileKind = BrevantGUnitTemplates::ProjectileKind;

// The skeleton of a unit, loaded once per file and shared by every template that names it.
std::shared_ptr<const eng::SkeletonData> LoadSkeleton(const std::string& path) {
    if (path.empty()) return nullptr;
    // The key is the file's stem alone: "a/orc.json" and "b/orc.json" would both become
    // "Unit/orc", so skeleton files need different stems even in different folders.
    const std::string name = "Unit/" + std::filesystem::path(path).stem().string();
    if (eng::SkeletonDataRegistry::Has(name)) return eng::SkeletonDataRegistry::Find(name);
    // Attachments name our unit sprites; they must exist before the skeleton is read.
    BrevantGUnitBodyArt::RegisterAll();
    return eng::SkeletonDataRegistry::LoadFile(path, name);
}

eng::Entity* Point(eng::Entity& root, const char* name, glm::vec2 offset) {
    eng::Entity* point = eng::Entity::Create(name, &root);
    point->GetTransform().SetLocalPosition(glm::vec3(offset, 0.0f));
    return point;
}

const eng::Prefab* Effect(const std::string& name) {
    if (name.empty()) return nullptr;
    return BrevantGEffectLibrary::Get(name);
}

// Kinds without a case of their own keep the bullet sprite, effect and name set at the top.
// `sticks` changes the name of arrows only, but it turns off m_autoDestroy for whatever kind it
// comes with, so Projectile clears it for the others.
eng::Prefab BuildProjectile(ProjectileKind kind, bool sticks) {
    const char* sprite = BrevantGUnitBodyArt::SHOT_BULLET;
    const char* effect = BrevantGEffectLibrary::ARROW_HIT;
    const char* name = "Bullet";
    switch (kind) {
    case ProjectileKind::Arrow:
        sprite = BrevantGUnitBodyArt::SHOT_ARROW;
        name = sticks ? "ArrowSticking" : "Arrow";
        break;
    case ProjectileKind::Bomb:
        sprite = BrevantGUnitBodyArt::SHOT_BOMB;
        effect = BrevantGEffectLibrary::EXPLOSION;
        name = "Bomb";
        break;
    case ProjectileKind::Cannon:
        sprite = BrevantGUnitBodyArt::SHOT_CANNON;
        effect = BrevantGEffectLibrary::EXPLOSION;
        name = "CannonShot";
        break;
    default: break;
    }
    return eng::Prefab(name, [kind, sticks, sprite, effect](eng::Entity& root) {
        BrevantGUnitBodyArt::RegisterAll();
        BrevantGBullet* bullet = nullptr;
        switch (kind) {
        case ProjectileKind::Arrow: bullet = &root.AddComponent<BrevantGBulletArrow>(); break;
        case ProjectileKind::Bomb: bullet = &root.AddComponent<BrevantGBulletBomb>(); break;
        case ProjectileKind::Cannon: bullet = &root.AddComponent<BrevantGBulletBombCanon>(); break;
        default: bullet = &root.AddComponent<BrevantGBullet>(); break;
        }
        bullet->m_autoDestroy = !sticks;
        bullet->m_explosionEffect = Effect(effect);
        // The picture points along +x; the shot turns to its flight direction.
        eng::Entity* look = eng::Entity::Create("Look", &root);
        auto& renderer = look->AddComponent<eng::SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.sortingOrder = kShotSortingOrder;
        // Only arrows take the renderer and a second sprite, the stuck one.
        if (auto* arrow = dynamic_cast<BrevantGBulletArrow*>(bullet)) {
            arrow->m_arrowSpriteRenderer = &renderer;
            arrow->m_arrowHitSpr = BrevantGUnitBodyArt::SHOT_ARROW_STUCK;
        }
    });
}

} // namespace

const eng::Prefab* BrevantGUnitTemplates::Projectile(ProjectileKind kind, bool sticks) {
    if (kind == ProjectileKind::None) return nullptr;
    // Units and flying shots keep plain pointers to these, so they are never rebuilt.
    static std::map<std::pair<int, bool>, eng::Prefab> library;
    // Only arrows can stick, so the flag is dropped for other kinds: a bomb asked for with
    // `sticks` shares the entry of the plain bomb.
    const auto key = std::make_pair(static_cast<int>(kind), sticks && kind == ProjectileKind::Arrow);
    auto it = library.find(key);
    // A std::map does not move its entries, so pointers handed out earlier stay valid when another
    // kind is added.
    if (it == library.end()) it = library.emplace(key, BuildProjectile(kind, key.second)).first;
    return &it->second;
}

std::shared_ptr<const eng::Prefab> BrevantGUnitTemplates::MakeUnit(const UnitDesc& unit,
                                                                   const ShapeInfoData& info, bool isPlayer,
                                                                   bool isBoss) {
    std::shared_ptr<const eng::SkeletonData> skeleton = LoadSkeleton(unit.m_skeleton);
    // An empty path means a unit that is meant to be a sprite and gives no warning. A named
    // skeleton that can't be had is reported, and the null pointer makes the builder take the
    // sprite branch.
    if (!unit.m_skeleton.empty() && !skeleton)
        eng::Log::Warning(eng::Format("Units: {0} has no usable skeleton {1}; it shows its sprite",
                                      unit.m_name, unit.m_skeleton));
    // Null for a unit without a gun, whatever its projectile kind, and also for a gun whose kind
    // is None.
    const eng::Prefab* bullet =
        unit.m_haveGun ? Projectile(unit.m_projectile, unit.m_projectileSticks) : nullptr;

    // The unit and card values are copied, so the builder can run after the caller's own are gone.
    // The shared pointer keeps the skeleton data alive, and the plain bullet pointer stays valid
    // because the library is never emptied.
    auto builder = [unit, info, isPlayer, isBoss, skeleton, bullet](eng::Entity& root) {
        // A unit without a skeleton path leaves LoadSkeleton before the registration there, so its
        // sprites need this call.
        BrevantGUnitBodyArt::RegisterAll();
        const float scale = unit.m_scale;

        auto& body = root.AddComponent<eng::Rigidbody2D>();
        // Without zero gravity the unit would fall, and without frozen rotation contacts could tip
        // it over.
        body.SetGravityScale(0.0f);
        body.SetFreezeRotation(true);
        auto& collider = root.AddComponent<eng::CircleCollider2D>();
        // The root's scale is the side's mirror (±1), so the circle carries the body's size.
        collider.SetRadius(unit.m_radius * scale);
        // Raising the centre by one radius puts the bottom of the circle at the root's origin,
        // where the feet are: radius 0.3 at scale 2 gives a circle of 0.6 centred at height 0.6.
        collider.SetOffset(glm::vec2(0.0f, unit.m_radius * scale));

        eng::Entity* look = eng::Entity::Create("Body", &root);
        look->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        eng::SkeletonAnimation* skel = nullptr;
        eng::SpriteRenderer* sprite = nullptr;
        if (skeleton) {
            skel = &look->AddComponent<eng::SkeletonAnimation>();
            skel->SetSkeletonData(skeleton);
            if (!unit.m_skin.empty()) skel->SetSkin(unit.m_skin);
            skel->sortingOrder = isBoss ? kBossSortingOrder : kUnitSortingOrder;
        } else {
            sprite = &look->AddComponent<eng::SpriteRenderer>();
            sprite->SetSprite(unit.m_sprite);
            sprite->sortingOrder = isBoss ? kBossSortingOrder : kUnitSortingOrder;
            // The sprite stands on the unit's feet.
            look->GetTransform().SetLocalPosition(
                glm::vec3(0.0f, 0.5f * sprite->LocalSize().y * scale, 0.0f));
        }

        // The points hang from the root and not from the scaled body, so the scale has to be
        // applied to their offsets here.
        eng::Entity* chest = Point(root, "Chest", unit.m_chestOffset * scale);
        eng::Entity* attackPoint = Point(root, "AttackPoint", unit.m_attackPointOffset * scale);

        auto& enemy = root.AddComponent<BrevantGEnemy>();
        enemy.m_type = GameObjEntityType::Enemy;
        enemy.m_isPlayer = isPlayer;
        enemy.m_isBoss = isBoss;
        enemy.m_info = info;
        // Set after the copy, so the unit carries the Enemy type whatever type the card record
        // had.
        enemy.m_info.m_type = ShapeInfoType::Enemy;
        enemy.m_priceToUnlock = unit.m_priceToUnlock;
        enemy.m_icon = unit.m_icon;
        enemy.m_requireFoodNumber = unit.m_requireFoodNumber;
        enemy.m_lookAtDistance = unit.m_lookAtDistance;
        enemy.m_attackDistance = unit.m_attackDistance;
        enemy.m_haveGun = unit.m_haveGun;
        enemy.m_bullet = bullet;
        enemy.m_hitEffect = Effect(unit.m_hitEffect);
        enemy.m_chestTM = chest;
        enemy.m_attackPointTM = attackPoint;
        // Exactly one of the skeleton and the sprite is set; the other is null.
        enemy.m_skel = skel;
        enemy.m_bodyRenderer = sprite;
        enemy.m_rgBody = &body;
        enemy.m_collider = &collider;
        if (sprite != nullptr) {
            // The hit flash tints a sprite body; a skeleton body flashes through its own tint.
            auto& blink = root.AddComponent<BrevantGRendererDamageBlink>();
            // Set outright, so the flash does not depend on its own search for a sprite below the
            // root.
            blink.m_renderer = sprite;
            enemy.m_damageBlinkHelper = &blink;
        }
        // The bar starts at the chest; the unit lifts it to the top of its body on its first frame.
        enemy.m_healthBar = BrevantGEnemyHealthBar::Build(root, unit.m_chestOffset.y * scale * 2.0f, false,
                                                          isPlayer, isBoss ? BOSS_BAR_WIDTH : UNIT_BAR_WIDTH);
    };
    // Each call makes a new template, which lives only as long as someone holds the pointer,
    // unlike the projectiles.
    return std::make_shared<const eng::Prefab>(unit.m_name, std::move(builder));
}

} // namespace Brevant
