/*
 * Holds a card's record and keeps the card's picture in step with its level. The record derives
 * its amount, health, spawn time and icon from base values and the level, and decides whether two
 * cards may merge. SetInfo copies a record in and calls UpdateGraphic, which carries the level to
 * the shape sprite, the icon, the meter and the glow, in that order because the later ones read
 * the sprite chosen earlier. Start, update and spawn calls are passed on to the meter, and any
 * linked part may be absent.
 */
#include "game/battle/BrevantShapeInfo.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "game/battle/BrevantGShapeGlow.h"
#include "game/battle/BrevantShapeMeter.h"

namespace Brevant {

// All nine fields, in this order, as the board record stores them.
ENG_JSON_RECORD_DEFINE(BrevantShapeInfo::ShapeInfoData, m_type, m_id, m_amount, m_hp, m_timeToSpawn, m_lvlID,
                       m_icons, m_diff, m_probability)

// ---- ShapeInfoData ------------------------------------------------------------------------

BrevantShapeInfo::ShapeInfoData::ShapeInfoData(Type type, int id, float amount, float hp, float timeToSpawn)
    : m_type(type), m_id(id), m_amount(amount), m_hp(hp), m_timeToSpawn(timeToSpawn) {}

std::string BrevantShapeInfo::ShapeInfoData::GetName() const {
    switch (m_type) {
    case Type::Enemy: return "Solider";
    case Type::Health: return "Health";
    case Type::Shield: return "Shield";
    default: return {};
    }
}

std::string BrevantShapeInfo::ShapeInfoData::GetDesc() const {
    switch (m_type) {
    case Type::Enemy: return "Attack the Closest enemy!";
    case Type::Health: return "Heal yourself";
    case Type::Shield: return "Protect yourself";
    default: return {};
    }
}

std::string BrevantShapeInfo::ShapeInfoData::GetIcon(int overrideLvlID) const {
    if (m_icons.empty()) return {};
    const int last = static_cast<int>(m_icons.size()) - 1;
    // Clamped to the list, so a card with two icons shows its second one at level 2 as well.
    const int lvl = std::clamp(ResolveLvl(overrideLvlID), 0, last);
    return m_icons[static_cast<std::size_t>(lvl)];
}

const eng::Sprite* BrevantShapeInfo::ShapeInfoData::GetIconSprite(int overrideLvlID) const {
    const std::string name = GetIcon(overrideLvlID);
    if (name.empty()) return nullptr;
    return eng::SpriteRegistry::Find(name);
}

float BrevantShapeInfo::ShapeInfoData::GetAmount(int overrideLvlID, float extraPercent) const {
    const int lvl = ResolveLvl(overrideLvlID);
    const float l = static_cast<float>(lvl);
    // Soldiers gain 2 per level on top of the multiple, heals and shields 4.
    const float perLevel = m_type == Type::Enemy ? 2.0f : 4.0f;
    // With a base of 10 at level 1, a soldier gets 10 * 2 + 2 = 22 and a heal 10 * 2 + 4 = 24.
    const float base = m_amount * (l + 1.0f) + l * perLevel;
    // A negative extra counts as none and one above 1 as 1, so the bonus can at most double the
    // amount; 0.25 gives a factor of 1.25.
    const float factor = extraPercent >= 0.0f ? 1.0f + std::min(extraPercent, 1.0f) : 1.0f;
    return factor * base;
}

float BrevantShapeInfo::ShapeInfoData::GetHP(int /*overrideLvlID*/) const {
    // Each level adds 35 percent of the base: 100 becomes 135 at level 1 and 170 at level 2.
    return m_hp * (1.0f + 0.35f * static_cast<float>(m_lvlID));
}

float BrevantShapeInfo::ShapeInfoData::GetTimeToSpawn(int overrideLvlID) const {
    return m_timeToSpawn + 0.5f * static_cast<float>(ResolveLvl(overrideLvlID));
}

// Upgrade stops at level 2, so a level above 1 counts as the top.
bool BrevantShapeInfo::ShapeInfoData::IsMax(int overrideLvlID) const { return ResolveLvl(overrideLvlID) > 1; }

bool BrevantShapeInfo::ShapeInfoData::CanMerge(const ShapeInfoData* mergeInfo) const {
    if (mergeInfo == nullptr) return false;
    // Both cards must be below the top level and agree in type, id and level, so two cards at
    // level 2 do not merge.
    return m_lvlID <= 1 && mergeInfo->m_lvlID <= 1 && m_type == mergeInfo->m_type &&
           m_id == mergeInfo->m_id && m_lvlID == mergeInfo->m_lvlID;
}

bool BrevantShapeInfo::ShapeInfoData::Upgrade() {
    const int old = m_lvlID;
    if (m_lvlID <= 1) ++m_lvlID;
    // Judged by the level before the step: going from 1 to 2 returns true, while a call at level 2
    // changes nothing and returns false.
    return old < 2;
}

void BrevantShapeInfo::ShapeInfoData::Copy(const ShapeInfoData& fromInfo) {
    m_type = fromInfo.m_type;
    m_id = fromInfo.m_id;
    m_amount = fromInfo.m_amount;
    m_hp = fromInfo.m_hp;
    m_timeToSpawn = fromInfo.m_timeToSpawn;
    m_lvlID = fromInfo.m_lvlID;
    m_icons = fromInfo.m_icons;
}

void BrevantShapeInfo::ShapeInfoData::CopyForSave(const ShapeInfoData& fromInfo) {
    Copy(fromInfo);
    // Once the names are dropped, GetIcon on the saved record returns an empty string.
    m_icons.clear();
}

void BrevantShapeInfo::ShapeInfoData::ResetMe() {
    m_icons.clear();
    m_type = Type::Invalid;
    m_id = -1;
    m_lvlID = 0;
    m_hp = 0.0f;
}

void BrevantShapeInfo::ShapeInfoData::SetBaseValues(float amount, float hp, float timeToSpawn) {
    m_amount = amount;
    m_hp = hp;
    m_timeToSpawn = timeToSpawn;
}

// ---- BrevantShapeInfo ---------------------------------------------------------------------

std::string BrevantShapeInfo::GetShapeByLvl(const std::string& currentName, int lvl) {
    if (currentName.empty()) return {};
    static constexpr std::string_view kFolder = "Shapes/";
    // Cuts the last character, the level digit, and lvl + 1 takes its place: "Shapes/Box1" at
    // level 2 gives "Shapes/Box3". Only one character goes, so names must end in a single digit.
    std::string stem = currentName.substr(0, currentName.size() - 1);
    // Shape sprites live in the "Shapes/" folder; a name that already carries it is not
    // prefixed twice.
    if (stem.compare(0, kFolder.size(), kFolder) == 0) stem.erase(0, kFolder.size());
    const std::string candidate = eng::Format("Shapes/{0}{1}", stem, lvl + 1);
    // An empty result tells UpdateGraphic that there is no such variant and the current sprite
    // stays.
    return eng::SpriteRegistry::Has(candidate) ? candidate : std::string();
}

void BrevantShapeInfo::SetInfo(const ShapeInfoData& info, int lvl) {
    m_info.Copy(info);
    // Must come after the copy, which brings the record's own level, and before the redraw, which
    // reads this one.
    m_info.m_lvlID = lvl;
    UpdateGraphic();
}

void BrevantShapeInfo::UpdateGraphic() {
    const int lvl = m_info.m_lvlID;
    eng::Image* shape = m_shape.Get();
    // Level 0 keeps the template's sprite (its name ends in "1"); a sprite without a variant for
    // the level stays as it is.
    if (lvl != 0 && shape != nullptr && shape->sprite != nullptr) {
        // Starts from the sprite shown now, which may already be a variant; that works because
        // only its last digit is replaced.
        const std::string variant = GetShapeByLvl(shape->sprite->name, lvl);
        if (!variant.empty()) shape->sprite = eng::SpriteRegistry::Find(variant);
    }
    if (eng::Image* icon = m_icon.Get()) icon->overrideSprite = m_info.GetIconSprite(-1);
    BrevantShapeMeter* meter = m_meterHelper.Get();
    if (meter != nullptr) {
        // Half a second per level on top of the base, so level 2 adds one second.
        meter->SetTimeToSpawn(m_info.BaseTimeToSpawn() + static_cast<float>(lvl) * 0.5f);
        // Has to follow the variant swap above, or the meter would get the sprite of the previous
        // level.
        if (shape != nullptr) meter->SetShapeSpr(shape->sprite);
    }
    // The glow is the shape's silhouette, so it follows the meter's sprite (or the shape's when
    // the card has no meter).
    if (BrevantGShapeGlow* glow = m_glow.Get()) {
        const eng::Image* source = meter != nullptr && meter->m_shape ? meter->m_shape.Get() : shape;
        if (eng::Image* glowImage = glow->GlowImage(); glowImage != nullptr && source != nullptr)
            glowImage->sprite = source->sprite;
    }
}

void BrevantShapeInfo::ResetMe() {
    if (BrevantShapeMeter* meter = m_meterHelper.Get()) meter->ResetMe();
    // Passing true hides the glow at once instead of letting it fade.
    if (BrevantGShapeGlow* glow = m_glow.Get()) glow->ResetGlow(true);
}

void BrevantShapeInfo::GameStart() {
    if (BrevantShapeMeter* meter = m_meterHelper.Get()) meter->GameStart();
}

bool BrevantShapeInfo::OnUpdate() {
    BrevantShapeMeter* meter = m_meterHelper.Get();
    // A card without a meter always returns false.
    return meter != nullptr && meter->OnUpdate();
}

void BrevantShapeInfo::OnSpawned() {
    if (BrevantShapeMeter* meter = m_meterHelper.Get()) meter->OnSpawned();
    // Toggling the icon's parent restarts its enter animation.
    if (eng::Image* icon = m_icon.Get()) {
        if (eng::Entity* parent = icon->GetEntity().Parent()) {
            // Off and then on leaves the parent active even if it was inactive before; an icon
            // without a parent is left alone.
            parent->SetActive(false);
            parent->SetActive(true);
        }
    }
}

} // namespace Brevant
