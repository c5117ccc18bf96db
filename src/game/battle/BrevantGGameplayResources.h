#pragma once
// The game's content catalog: player unit types, opponent units and bosses (as templates),
// unit-card upgrade descriptors, skin slots, skills, battle maps, currency icons and the health
// and shield cards. It answers lookups by id, draws opponents and bosses, and its descriptors turn
// the player's stored levels into titles, texts, values and prices. All content is read from
// content/*.json; a missing or malformed file logs and leaves that catalog empty.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "game/battle/BrevantGEnemyGroup.h"
#include "game/battle/BrevantShapeInfo.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

class BrevantGGameplayResources : public eng::Component {
public:
    using TemplatePtr = std::shared_ptr<const eng::Prefab>;

    /// Battles 0..4.
    static constexpr int MAX_BATTLE_MAP = 5;

    // ---- Descriptors ----------------------------------------------------------------------

    /// One unit-card upgrade axis.
    class CardDesc {
    public:
        CardType m_type = CardType::Invalid;
        std::string m_icon;
        /// Diamonds for raising a card from level 0.
        int m_basePrice = 0;

        /// "Health Boost", "Damage Boost", "Shield Boost", "Speed Boost"; empty otherwise.
        std::string GetTitle() const;
        /// "{title} [lvl/5]".
        std::string GetTitleWithLvl(int lvl) const;
        /// Diamond price of raising a card from lvl: m_basePrice + lvl * 45 (enemyID unused).
        int GetPrice(int enemyID, int lvl) const;
    };

    /// One hero equipment slot; its icon array fixes the highest level (length - 1).
    class SkinDesc {
    public:
        CharSkin m_type = CharSkin::Invalid;
        std::vector<std::string> m_icons;
        int m_basePrice = 0;

        /// The first icon, whatever the level; empty without icons.
        std::string GetIcon(int lvl) const;
        /// The stored level of the slot.
        int GetLvl() const;
        /// Highest level: icon count - 1.
        int MaxLvl() const { return static_cast<int>(m_icons.size()) - 1; }
        /// The slot's name ("Weapon", "Glove", ...).
        std::string GetTitle() const;
        /// "{title} [lvl/max]"; lvl -1 means the stored level.
        std::string GetTitleWithLvl(int lvl = -1) const;
        /// Stored level >= MaxLvl().
        bool IsReachMax() const;
        /// Coins for the next level: level * 75 + 150.
        int GetCoinPrice() const;
        /// Skin parts for the next level: 2^(level + 1).
        int GetPiecePrice() const;
        /// Not at max and both prices affordable.
        bool CanBuy() const;
        /// "HP", "ATK", "SHIELD" by the slot's card type; empty otherwise.
        std::string GetCardTypeTitle() const;
        /// The percentage the slot grants now.
        int GetValue() const;
        /// The percentage the next level adds.
        int GetSkinUpgradeStepValue() const;
        /// Raises the stored level by one (with a medium pulse) unless at max; does not charge.
        void Upgrade() const;
    };

    /// One skill.
    class SkillDesc {
    public:
        Skill m_type = Skill::Invalid;
        /// Highest level.
        int m_max = 5;
        std::string m_icon;
        int m_basePrice = 0;

        int GetLvl() const;
        int GetValue() const;
        int GetSkinUpgradeStepValue() const;
        /// Coins for the next level: level * 150 + 250.
        int GetCoinPrice() const;
        /// Skill parts for the next level: level * 25 + 25 for Board, level * 15 + 25 otherwise.
        int GetPiecePrice() const;
        bool IsReachMax() const;
        bool CanBuy() const;
        /// Raises the stored level by one (with a medium pulse) unless at max; does not charge.
        void Upgrade() const;
        std::string GetTitle() const;
        /// The skill's text with its current value.
        std::string GetDesc() const;
        /// GetDesc, followed by the next step in green unless at max.
        std::string GetDetailDesc() const;
        /// "{title} [lvl/max]"; lvl -1 means the stored level.
        std::string GetTitleWithLvl(int lvl = -1) const;

        /// The title of a skill value (also the battle maps' titles).
        static std::string TitleFor(int type);
    };

    /// One battle of the map screen.
    class BattleMapDesc {
    public:
        /// The battle index it shows.
        int m_mapIndex = -1;
        std::string m_bgSpr;
        std::string m_roadSpr;
        /// Selects the title.
        int m_type = -1;
        int m_max = 5;
        std::string m_icon;
        int m_basePrice = 0;

        /// LastBattleIndex < m_mapIndex.
        bool IsLocked() const;
        /// m_mapIndex < LastBattleIndex.
        bool IsFinished() const;
        std::string GetTitle() const;
    };

    /// One currency's icon.
    class CurrencyDesc {
    public:
        Currency m_type = Currency::Invalid;
        std::string m_icon;

        const std::string& GetIcon() const { return m_icon; }
    };

    // ---- Authored unit values (templates are built from these) ---------------------------

    /// What a ranged unit fires.
    enum class ProjectileKind : int { None = 0, Bullet, Arrow, Bomb, Cannon };

    /// The body of one unit template.
    struct UnitDesc {
        std::string m_name;
        /// Body sprite (the look while no skeleton is given).
        std::string m_sprite;
        /// Skeleton JSON under the content folder; empty for a sprite look.
        std::string m_skeleton;
        /// Skeleton skin (colours and trim of side and level); empty for none.
        std::string m_skin;
        /// Card icon of this level.
        std::string m_icon;
        /// Body scale (levels grow).
        float m_scale = 1.0f;
        /// Collider radius before scale, world units.
        float m_radius = 0.18f;
        /// Chest point (aim, coins, effects) and melee hit point, relative to the unit.
        glm::vec2 m_chestOffset{0.0f, 0.25f};
        glm::vec2 m_attackPointOffset{0.25f, 0.2f};
        /// Food to buy it from the HUD.
        int m_requireFoodNumber = 3;
        float m_lookAtDistance = 2.0f;
        float m_attackDistance = 0.4f;
        bool m_haveGun = false;
        ProjectileKind m_projectile = ProjectileKind::None;
        /// A stuck arrow stays in its unit target.
        bool m_projectileSticks = false;
        /// Effect name of a melee hit.
        std::string m_hitEffect;
        /// Coins to unlock the unit type (player units).
        int m_priceToUnlock = 0;
    };

    /// A player unit type as authored.
    struct UnitGroupDesc {
        int m_id = 0;
        /// Kind Enemy, id m_id, base values; icons come from the levels.
        ShapeInfoData m_info;
        /// One body per level.
        std::vector<UnitDesc> m_levels;
    };

    /// An opponent unit or boss as authored: its card record (with m_diff, m_probability and
    /// m_lvlID) and its body.
    struct OppUnitDesc {
        ShapeInfoData m_info;
        UnitDesc m_unit;
    };

    /// The level manager's reward amounts, each indexed by Currency.
    struct RewardArrays {
        std::vector<int> m_wave1Rewards;
        std::vector<int> m_wave2Rewards;
        std::vector<int> m_finalRewards;
        std::vector<int> m_finishWaveRewards;
    };

    /// Everything the content folder holds.
    struct Content {
        std::vector<UnitGroupDesc> m_units;
        std::vector<OppUnitDesc> m_opponents;
        std::vector<OppUnitDesc> m_bosses;
        std::vector<CardDesc> m_cards;
        std::vector<SkinDesc> m_skins;
        std::vector<SkillDesc> m_skills;
        std::vector<BattleMapDesc> m_battleMaps;
        std::vector<CurrencyDesc> m_currencyDesc;
        std::vector<ShapeInfoData> m_datas;
        RewardArrays m_rewards;
    };

    // ---- Catalog arrays -------------------------------------------------------------------

    /// The player's unit types.
    std::vector<BrevantGEnemyGroup> m_enemiesNEW;
    /// Opponent unit templates; each unit's card record carries m_diff and m_probability.
    std::vector<TemplatePtr> m_enemiesOppNEW;
    /// Opponent boss templates.
    std::vector<TemplatePtr> m_bossesOpp;
    std::vector<CardDesc> m_cards;
    std::vector<SkinDesc> m_skins = std::vector<SkinDesc>(6);
    std::vector<SkillDesc> m_skills = std::vector<SkillDesc>(6);
    std::vector<BattleMapDesc> m_battleMaps;
    std::vector<CurrencyDesc> m_currencyDesc = std::vector<CurrencyDesc>(5);
    /// The health and shield cards.
    std::vector<ShapeInfoData> m_datas;
    /// Reward amounts for the level manager.
    RewardArrays m_rewards;

    // ---- Loading --------------------------------------------------------------------------

    /// The folder the game's content ships in.
    static std::filesystem::path DefaultDir();
    /// Reads every catalog file of a folder; each missing or malformed file logs and leaves its
    /// catalog empty.
    static Content LoadContent(const std::filesystem::path& dir);
    /// Replaces the catalog with the content of a folder; false when any catalog came out empty.
    bool LoadFromDir(const std::filesystem::path& dir);
    /// Replaces the catalog, building the unit, opponent and boss templates.
    void SetContent(const Content& content);
    /// The content the catalog was built from.
    const Content& GetContent() const { return m_content; }

    // ---- Lookups (first match in array order; null when none) ----------------------------

    const BrevantGEnemyGroup* GetEnemyGroupByID(int id) const;
    /// The template of unit type id at level lvl.
    const eng::Prefab* GetEnemyByID(int id, int lvl) const;
    /// Enemy (0): the unit group's card record; other kinds: the m_datas entry of that kind and id.
    const ShapeInfoData* GetShapeInfoByID(int type, int id) const;
    const ShapeInfoData* GetShapeInfoByID(ShapeInfoType type, int id) const {
        return GetShapeInfoByID(static_cast<int>(type), id);
    }
    const CardDesc* GetCardDesc(int type) const;
    const SkinDesc* GetSkinDesc(int type) const;
    const SkillDesc* GetSkillDesc(int type) const;
    const CurrencyDesc* GetCurrencyDesc(int currency) const;
    const BattleMapDesc* GetBattleMapDesc(int mapIndex) const;
    /// The currency's icon; empty without a descriptor.
    std::string GetCurrencyIcon(int currency) const;
    /// The largest m_mapIndex; -1 without maps.
    int GetMaxBattleMapIndex() const;

    // ---- Random draws (the engine's shared generator) ------------------------------------

    /// A uniformly drawn health or shield card; null when there are none.
    const ShapeInfoData* GetRandomShapeInfo() const;
    /// The card record of a uniformly drawn unit group; null when there are none.
    const ShapeInfoData* GetRandomEShapeInfoByID() const;
    /// An opponent template drawn by weight among those with m_diff <= diff; uniform over all
    /// when none is eligible. Null without opponents.
    const eng::Prefab* GetRandomOppEnemy(float diff) const;
    /// The boss of the current battle and wave; null without bosses.
    const eng::Prefab* GetRandomOppBoss() const;

    /// The weighted draw over card records: the index chosen, -1 for an empty list.
    static int PickOppIndex(const std::vector<const ShapeInfoData*>& infos, float diff);
    /// The walk of that draw for a drawn r in [0, total weight of the eligible records]: the
    /// first eligible record whose weight is at least what is left of r; -1 when none is.
    static int WalkWeights(const std::vector<const ShapeInfoData*>& infos, float diff, float r);
    /// The boss index for a battle and wave among bossCount bosses: ((b + 1) * c - 1) mod
    /// bossCount, c the chest waves among 0..w; uniform when that is negative. -1 for no bosses.
    static int PickBossIndex(int battleIndex, int waveIndex, int bossCount);
    /// The unit card record of a template (its unit's m_info); null when it has no unit.
    static const ShapeInfoData* TemplateInfo(const eng::Prefab* unitTemplate);

protected:
    /// Loads the shipped content unless content was given before.
    void Awake() override;

private:
    Content m_content;
    bool m_loaded = false;
};

} // namespace Brevant
