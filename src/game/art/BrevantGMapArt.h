#pragma once
// The world selection's art: the world card (its frame, the window over its picture, the
// medallion behind the world's emblem), one landscape picture per world in the colours of its
// battle background, the lock and tick marks, the paging arrows, the reward stage plates with
// the world-clear trophy, and the reward pop-up bubble. Drawn by the sprite factory and
// registered by name; every function is idempotent.

#include <string>

namespace Brevant {

class BrevantGMapArt {
public:
    /// The card body: a cream panel with a gold rim (nine-sliced).
    static constexpr const char* CARD_FRAME = "Map/CardFrame";
    /// A rounded window edge laid over the card's picture (nine-sliced, drawn without centre).
    static constexpr const char* WINDOW = "Map/Window";
    /// The gold ring the world's emblem sits in.
    static constexpr const char* MEDALLION = "Map/Medallion";
    static constexpr const char* LOCK = "Map/Lock";
    static constexpr const char* TICK = "Map/Tick";
    static constexpr const char* ARROW_LEFT = "Map/ArrowLeft";
    static constexpr const char* ARROW_RIGHT = "Map/ArrowRight";
    /// The round plate of a reward stage.
    static constexpr const char* STAGE = "Map/Stage";
    /// The world-clear stage's icon.
    static constexpr const char* TROPHY = "Map/Trophy";
    /// The strip the stage plates stand on (nine-sliced).
    static constexpr const char* TRACK = "Map/Track";
    /// The reward pop-up (nine-sliced) and its tail pointing down at the stage.
    static constexpr const char* BUBBLE = "Map/Bubble";
    static constexpr const char* BUBBLE_TAIL = "Map/BubbleTail";

    /// Canvas size of a world picture; its pixels are drawn at twice that.
    static constexpr float CARD_PICTURE_WIDTH = 340.0f;
    static constexpr float CARD_PICTURE_HEIGHT = 224.0f;

    /// Every sprite above except the world pictures.
    static void RegisterAll();
    /// The picture of one world (0 meadow .. 4 night castle), drawn on first use; an index
    /// outside 0..4 is logged and ignored.
    static void RegisterCardPicture(int world);
    /// "Map/Card/<World>"; empty outside 0..4.
    static std::string CardPicture(int world);

    BrevantGMapArt() = delete;
};

} // namespace Brevant
