#pragma once
// The enumerations shared across the game, each from Invalid = -1 to Count, with their names.
// Classes that own one of these kinds alias it (e.g. `using Type = ShapeInfoType;`).

#include "helpers/EnumNames.h"

#include <cstdint>
#include <span>

namespace Brevant {

/// The game's scenes, by the names they are registered under.
inline constexpr const char* LOADING_SCENE = "LoadingScene";
inline constexpr const char* INGAME_SCENE = "IngameScene";

/// The five currencies; the values double as the sprite numbers of inline currency symbols.
enum class Currency : int { Invalid = -1, Coin = 0, Diamond, CharSkin, Skill, Star, Count };

/// Unit card upgrade axes.
enum class CardType : int { Invalid = -1, Health = 0, Damage, Shield, Speed, Count };

/// Hero equipment slots.
enum class CharSkin : int { Invalid = -1, Weapon = 0, Glove, Necklate, Hat, Shield, Boot, Count };

/// Player skills; Shield, Attack and HP are also battle skills (see the SKILL_BIT_ values).
enum class Skill : int { Invalid = -1, Board = 0, Reroll, CountDown, Shield, Attack, HP, Count };

/// States of the level manager (Paused exists but is never entered).
enum class GameStatus : int { Invalid = -1, Home = 0, Board, Play, Paused, EndBattle, Count };

/// Kind of unit card a shape carries (Enemy is a soldier card).
enum class ShapeInfoType : int { Invalid = -1, Enemy = 0, Health, Shield, Count };

/// Kind of battle entity (Enemy is a unit of either side).
enum class GameObjEntityType : int { Invalid = -1, Enemy = 0, Castle, Count };

/// Daily mission kinds.
enum class MissionType : int {
    Invalid = -1,
    CollectCoins = 0,
    SpendCoins,
    KillEnemy,
    SpawnEnemy,
    WatchAds,
    Reroll,
    PassWave,
    MergeShape,
    Count
};

/// Home screen tabs.
enum class HomeTab : int { Invalid = -1, Dungeon = 0, Upgrade, Battle, Card, Shop, Count };

/// Battle skills held for a wave as bits: 1 << the Skill value (8, 16, 32). The one definition:
/// the progress store, the level manager and every battle entity use these.
constexpr std::uint32_t SKILL_BIT_SHIELD = 1u << static_cast<int>(Skill::Shield);
constexpr std::uint32_t SKILL_BIT_ATTACK = 1u << static_cast<int>(Skill::Attack);
constexpr std::uint32_t SKILL_BIT_HP = 1u << static_cast<int>(Skill::HP);

/// The bit of a battle skill; 0 for any other skill.
constexpr std::uint32_t BattleSkillBit(Skill s) {
    switch (s) {
    case Skill::Shield: return SKILL_BIT_SHIELD;
    case Skill::Attack: return SKILL_BIT_ATTACK;
    case Skill::HP: return SKILL_BIT_HP;
    default: return 0;
    }
}

template <>
struct EnumNameTable<Currency> {
    static std::span<const char* const> Names();
};
template <>
struct EnumNameTable<CardType> {
    static std::span<const char* const> Names();
};
template <>
struct EnumNameTable<CharSkin> {
    static std::span<const char* const> Names();
};
template <>
struct EnumNameTable<Skill> {
    static std::span<const char* const> Names();
};
template <>
struct EnumNameTable<GameStatus> {
    static std::span<const char* const> Names();
};
template <>
struct EnumNameTable<ShapeInfoType> {
    static std::span<const char* const> Names();
};
template <>
struct EnumNameTable<GameObjEntityType> {
    static std::span<const char* const> Names();
};
template <>
struct EnumNameTable<MissionType> {
    static std::span<const char* const> Names();
};
template <>
struct EnumNameTable<HomeTab> {
    static std::span<const char* const> Names();
};

} // namespace Brevant
