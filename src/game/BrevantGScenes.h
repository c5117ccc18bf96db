#pragma once
// Registers the game's scenes with the engine and names the first one.

#include "helpers/BrevantGTypes.h"

namespace Brevant {

inline constexpr const char* LOADING_SCENE = "LoadingScene";
inline constexpr const char* INGAME_SCENE = "IngameScene";

/// Registers "LoadingScene" and "IngameScene".
void RegisterScenes();

/// Builds the battle scene into the current scene: camera, background, castles, hero, flags,
/// holders, catalogs, effects and the level manager with its references set.
void BuildIngameScene();

/// Fires a unit card into the running battle as the board would, for runs without a board
/// (tests, tools): the catalog's card of that kind and id, at level lvl, goes to the level
/// manager's ExcuteCard. False (logged) when the battle is not ready to play or there is no such
/// card.
bool FireBattleCard(ShapeInfoType type, int id, int lvl);

} // namespace Brevant
