#include "helpers/BrevantGTypes.h"

#include <cstddef>

namespace Brevant {
namespace {

// Every table names Invalid, each member in value order, and Count.
template <class E, std::size_t N>
constexpr bool CoversAll(const char* const (&)[N]) {
    return N == static_cast<std::size_t>(E::Count) + 2;
}

constexpr const char* kCurrency[] = {"Invalid", "Coin", "Diamond", "CharSkin", "Skill", "Star", "Count"};
constexpr const char* kCardType[] = {"Invalid", "Health", "Damage", "Shield", "Speed", "Count"};
constexpr const char* kCharSkin[] = {"Invalid", "Weapon", "Glove", "Necklate",
                                     "Hat",     "Shield", "Boot",  "Count"};
constexpr const char* kSkill[] = {"Invalid", "Board",  "Reroll", "CountDown",
                                  "Shield",  "Attack", "HP",     "Count"};
constexpr const char* kGameStatus[] = {"Invalid", "Home", "Board", "Play", "Paused", "EndBattle", "Count"};
constexpr const char* kShapeInfoType[] = {"Invalid", "Enemy", "Health", "Shield", "Count"};
constexpr const char* kGameObjEntityType[] = {"Invalid", "Enemy", "Castle", "Count"};
constexpr const char* kMissionType[] = {"Invalid",  "CollectCoins", "SpendCoins", "KillEnemy",  "SpawnEnemy",
                                        "WatchAds", "Reroll",       "PassWave",   "MergeShape", "Count"};
constexpr const char* kHomeTab[] = {"Invalid", "Dungeon", "Upgrade", "Battle", "Card", "Shop", "Count"};

static_assert(CoversAll<Currency>(kCurrency));
static_assert(CoversAll<CardType>(kCardType));
static_assert(CoversAll<CharSkin>(kCharSkin));
static_assert(CoversAll<Skill>(kSkill));
static_assert(CoversAll<GameStatus>(kGameStatus));
static_assert(CoversAll<ShapeInfoType>(kShapeInfoType));
static_assert(CoversAll<GameObjEntityType>(kGameObjEntityType));
static_assert(CoversAll<MissionType>(kMissionType));
static_assert(CoversAll<HomeTab>(kHomeTab));

} // namespace

std::span<const char* const> EnumNameTable<Currency>::Names() { return kCurrency; }
std::span<const char* const> EnumNameTable<CardType>::Names() { return kCardType; }
std::span<const char* const> EnumNameTable<CharSkin>::Names() { return kCharSkin; }
std::span<const char* const> EnumNameTable<Skill>::Names() { return kSkill; }
std::span<const char* const> EnumNameTable<GameStatus>::Names() { return kGameStatus; }
std::span<const char* const> EnumNameTable<ShapeInfoType>::Names() { return kShapeInfoType; }
std::span<const char* const> EnumNameTable<GameObjEntityType>::Names() { return kGameObjEntityType; }
std::span<const char* const> EnumNameTable<MissionType>::Names() { return kMissionType; }
std::span<const char* const> EnumNameTable<HomeTab>::Names() { return kHomeTab; }

} // namespace Brevant
