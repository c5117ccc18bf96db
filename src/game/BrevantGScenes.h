#pragma once
// Registers the game's scenes with the engine and names the first one.

namespace Brevant {

inline constexpr const char* LOADING_SCENE = "LoadingScene";
inline constexpr const char* INGAME_SCENE = "IngameScene";

/// Registers "LoadingScene" and "IngameScene".
void RegisterScenes();

} // namespace Brevant
