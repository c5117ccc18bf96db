#pragma once
// The battle's own art: the backgrounds of the five worlds (parallax layers), the flags, the
// chest, the coin pickup and the particle sprites. Drawn by the sprite factory and registered
// by name; every function is idempotent.

#include <string>

namespace Brevant {

class BrevantGBattleArt {
public:
    static constexpr int WORLD_COUNT = 5;
    /// Layers per world background, back to front: sky, far, mid (optional), near ground.
    static constexpr int MAX_LAYERS = 4;
    /// Width in world units of every scrolling layer picture (a seamless repeat).
    static constexpr float LAYER_WIDTH = 10.0f;

    /// Flags, chest, coin and particle sprites.
    static void RegisterBattleSprites();
    /// The pictures of one world's background (0 meadow, 1 desert, 2 snowfield, 3 volcano,
    /// 4 night castle); an index outside 0..4 is logged and ignored.
    static void RegisterWorld(int world);
    /// "BG/<World>/<Layer>" — the sprite name of a layer; empty when the world has no such layer.
    static std::string LayerSprite(int world, int layer);
    /// The world's name ("Meadow", "Desert", "Snowfield", "Volcano", "NightCastle").
    static const char* WorldName(int world);

    // Sprite names.
    static constexpr const char* COIN = "Battle/Coin";
    static constexpr const char* FLAG_POLE = "Battle/FlagPole";
    static constexpr const char* FLAG_OPP = "Battle/FlagOpp";
    static constexpr const char* FLAG_PLAYER = "Battle/FlagPlayer";
    static constexpr const char* CHEST = "Battle/Chest";
    static constexpr const char* FX_SPARK = "FX/Spark";
    static constexpr const char* FX_PUFF = "FX/Puff";
    static constexpr const char* FX_STAR = "FX/Star";
    static constexpr const char* FX_RING = "FX/Ring";
    static constexpr const char* FX_HEART = "FX/Heart";
    static constexpr const char* FX_SHIELD = "FX/Shield";
    static constexpr const char* FX_DEBRIS = "FX/Debris";
    static constexpr const char* FX_CONFETTI = "FX/Confetti";
    static constexpr const char* FX_COIN = "FX/Coin";

    BrevantGBattleArt() = delete;
};

} // namespace Brevant
