#pragma once
// The look the skin and skill panels share, built in the house style: the info board of the
// selected item (icon, name, effect, the two price lines on a dark strip and the buy button) and
// the item tiles, laid out in a grid of three columns under it.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"

namespace eng {
class Text;
}

namespace Brevant {

class BrevantGUpgradeItemInfo;
class BrevantGUpgradeItemNode;

class BrevantGUpgradeItemLayout {
public:
    /// The info board, from the panel's centre.
    static constexpr glm::vec2 INFO_POS{0.0f, 192.0f};
    static constexpr glm::vec2 INFO_SIZE{510.0f, 300.0f};
    /// Tiles: three columns, rows from FIRST_ROW_Y down.
    static constexpr glm::vec2 TILE_SIZE{150.0f, 150.0f};
    static constexpr float COLUMN_GAP = 165.0f;
    static constexpr float FIRST_ROW_Y = -100.0f;
    static constexpr float ROW_GAP = 162.0f;
    static constexpr int COLUMNS = 3;

    /// Builds the info board under `panel` and fills the shared fields of `info` (added on the
    /// board by the caller's type); the buy button is named `buttonName`.
    template <class Info>
    static Info& BuildInfo(eng::Entity& panel, const std::string& buttonName) {
        eng::Entity& board = InfoBoard(panel);
        Info& info = board.AddComponent<Info>();
        FillInfo(board, info, buttonName);
        return info;
    }

    /// Builds tile `index` of the grid under `panel`, its entity named `name` (the tile is its
    /// button), and fills the shared fields of `node`.
    template <class Node>
    static Node& BuildTile(eng::Entity& panel, int index, const std::string& name) {
        eng::Entity& tile = TileEntity(panel, index, name);
        Node& node = tile.AddComponent<Node>();
        FillTile(tile, node);
        return node;
    }

    /// A title line inside the node's tile, the icon moved up to make room (skills carry their
    /// name on the tile).
    static eng::Text& TileTitle(BrevantGUpgradeItemNode& node);
    /// Where tile `index` sits.
    static glm::vec2 TilePos(int index);

private:
    static eng::Entity& InfoBoard(eng::Entity& panel);
    static void FillInfo(eng::Entity& board, BrevantGUpgradeItemInfo& info, const std::string& buttonName);
    static eng::Entity& TileEntity(eng::Entity& panel, int index, const std::string& name);
    static void FillTile(eng::Entity& tile, BrevantGUpgradeItemNode& node);
};

} // namespace Brevant
