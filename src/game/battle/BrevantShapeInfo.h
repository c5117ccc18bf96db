#pragma once
// The unit card a shape carries: what it does in battle (spawn a soldier, heal or shield the
// player castle), how much and how often. The same record describes the units of the catalogs:
// each unit group carries one, every unit level a copy, and opponents are drawn by its difficulty
// and weight fields.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonRecordDecl.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Image;
struct Sprite;
} // namespace eng

namespace Brevant {

class BrevantGShapeGlow;
class BrevantShapeMeter;

class BrevantShapeInfo : public eng::Component {
public:
    using Type = ShapeInfoType;

    /// The record of one unit card. Amount, health and countdown are the card's base values;
    /// the getters scale them by level.
    class ShapeInfoData {
    public:
        Type m_type = Type::Invalid;
        /// Enemy cards: the unit type id (the catalog's unit group id). Health and shield cards:
        /// the card's id among the catalog's non-unit cards.
        int m_id = 0;

    private:
        float m_amount = 5.0f;      // soldier damage, health restored or shield added
        float m_hp = 5.0f;          // soldier health
        float m_timeToSpawn = 4.0f; // seconds of game time

    public:
        /// Card level 0..2.
        int m_lvlID = 0;
        /// Sprite names of the unit icon, one per level; never stored in the board record.
        std::vector<std::string> m_icons;
        /// Least difficulty at which an opponent unit of this record may be drawn.
        float m_diff = 0.0f;
        /// Draw weight of an opponent unit.
        float m_probability = 0.0f;

        ShapeInfoData() = default;
        /// A record of a kind with its base values (level 0, no icons).
        ShapeInfoData(Type type, int id, float amount, float hp, float timeToSpawn);

        /// "Solider", "Health", "Shield"; empty for any other kind.
        std::string GetName() const;
        /// The card's one-line description; empty for any other kind.
        std::string GetDesc() const;
        /// Icon sprite name at level L (overrideLvlID when >= 0, else the card's level), clamped
        /// to the array; empty when there are no icons.
        std::string GetIcon(int overrideLvlID = -1) const;
        /// The icon's sprite from the registry; null when there is none.
        const eng::Sprite* GetIconSprite(int overrideLvlID = -1) const;
        /// Amount at level L: base m_amount*(L+1) + L*2 (Enemy) or + L*4 (other kinds), times
        /// 1 + min(extraPercent, 1) when extraPercent >= 0.
        float GetAmount(int overrideLvlID = -1, float extraPercent = 0.0f) const;
        /// Soldier health m_hp * (1 + 0.35 * m_lvlID). Always the card's own level: the
        /// argument is accepted for symmetry and not read.
        float GetHP(int overrideLvlID = -1) const;
        /// Countdown at level L: m_timeToSpawn + 0.5 * L.
        float GetTimeToSpawn(int overrideLvlID = -1) const;
        /// True at level 2 (L > 1).
        bool IsMax(int overrideLvlID = -1) const;
        /// Both levels at most 1, same kind, id and level; false for null.
        bool CanMerge(const ShapeInfoData* mergeInfo) const;
        bool CanMerge(const ShapeInfoData& mergeInfo) const { return CanMerge(&mergeInfo); }
        /// Raises the level by one when it is at most 1; true when the old level was below 2.
        bool Upgrade();
        /// Copies kind, id, amount, hp, countdown, level and the icon list; not m_diff and
        /// m_probability.
        void Copy(const ShapeInfoData& fromInfo);
        /// As Copy, without icons (sprites are never stored).
        void CopyForSave(const ShapeInfoData& fromInfo);
        /// Kind is not Invalid.
        bool IsValid() const { return m_type != Type::Invalid; }
        /// Icons none, kind Invalid, id -1, level 0, hp 0.
        void ResetMe();

        /// The stored base values, unscaled by level.
        float BaseAmount() const { return m_amount; }
        float BaseHP() const { return m_hp; }
        float BaseTimeToSpawn() const { return m_timeToSpawn; }
        /// Sets the base values (content loading and tests).
        void SetBaseValues(float amount, float hp, float timeToSpawn);

        /// The level an override picks: overrideLvlID when >= 0, else the card's level.
        int ResolveLvl(int overrideLvlID) const { return overrideLvlID >= 0 ? overrideLvlID : m_lvlID; }

        bool operator==(const ShapeInfoData&) const = default;

    private:
        friend void EngJsonWrite(nlohmann::ordered_json& engJson, const ShapeInfoData& engRecord);
        friend void EngJsonRead(const nlohmann::ordered_json& engJson, ShapeInfoData& engRecord);
    };

    /// Shape sprite of the current level (set by the board; may stay null in the battle).
    eng::Ref<eng::Image> m_shape;
    /// Unit icon; its override sprite is set.
    eng::Ref<eng::Image> m_icon;
    /// Merge glow.
    eng::Ref<BrevantGShapeGlow> m_glow;
    /// Countdown meter.
    eng::Ref<BrevantShapeMeter> m_meterHelper;
    /// The card's own record.
    ShapeInfoData m_info;

    /// Copies the record into m_info at level lvl and refreshes the look and the countdown.
    void SetInfo(const ShapeInfoData& info, int lvl);
    /// Shape sprite for the level, icon, meter countdown, meter and glow sprites from the record.
    void UpdateGraphic();
    /// Back to idle for a new wave or card.
    void ResetMe();
    /// The battle begins: starts the meter's fade-in.
    void GameStart();
    /// One countdown step; true when the card fires this frame.
    bool OnUpdate();
    /// The card fired: the meter pauses, the icon's enter animation restarts.
    void OnSpawned();

    /// The sprite name of a shape at a level: the current name without its last character
    /// followed by level + 1 ("Shapes/L1" -> "Shapes/L3" at level 2); empty when that sprite
    /// does not exist or the name is empty.
    static std::string GetShapeByLvl(const std::string& currentName, int lvl);
};

/// The card record under its short name.
using ShapeInfoData = BrevantShapeInfo::ShapeInfoData;

// A JSON record (its nine fields are listed in the source file).
ENG_JSON_RECORD_DECLARE(BrevantShapeInfo::ShapeInfoData)

} // namespace Brevant
