#pragma once
// The look the skin and skill panels share, built in the house style: the info board of the
// selected item (icon, name, effect, the two price lines on a dark strip and the buy button) and
// the item tiles in a grid of three columns, under the board on a tall screen and beside it on a
// wide one.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"

namespace eng {
class Text;
}

namespace Brevant {

class BrevantGUpgradeItemInfo;
class BrevantGUpgradeItemNode;
class BrevantGWideLayout;

class BrevantGUpgradeItemLayout {
public:
    /// The info board and the tile grid, from the content's centre, stacked (tall) and side by
    /// side (wide).
    static constexpr glm::vec2 INFO_POS{0.0f, 192.0f};
    static constexpr glm::vec2 INFO_WIDE_POS{-280.0f, 30.0f};
    static constexpr glm::vec2 INFO_SIZE{510.0f, 300.0f};
    static constexpr glm::vec2 GRID_POS{0.0f, -181.0f};
    static constexpr glm::vec2 GRID_WIDE_POS{280.0f, 0.0f};
    /// Tiles: three columns of two rows around the grid's centre.
    static constexpr glm::vec2 TILE_SIZE{150.0f, 150.0f};
    static constexpr float COLUMN_GAP = 165.0f;
    static constexpr float ROW_GAP = 162.0f;
    static constexpr int COLUMNS = 3;
    /// What the side-by-side arrangement needs.
    static constexpr glm::vec2 WIDE_SIZE{1080.0f, 400.0f};

    /// The node the panel's blocks sit in (scaled by the panel's wide layout), centred on it.
    static eng::Entity& Content(eng::Entity& panel);
    /// The node the tiles sit in.
    static eng::Entity& Grid(eng::Entity& content);
    /// Gives the panel its wide layout of the board and the grid; the caller adds its own blocks.
    static BrevantGWideLayout& Arrange(eng::Entity& panel, eng::Entity& content, eng::Entity& info,
                                       eng::Entity& grid);

    /// Builds the info board under `content` and fills the shared fields of `info` (added on the
    /// board by the caller's type); the buy button is named `buttonName`.
    template <class Info>
    static Info& BuildInfo(eng::Entity& content, const std::string& buttonName) {
        eng::Entity& board = InfoBoard(content);
        Info& info = board.AddComponent<Info>();
        FillInfo(board, info, buttonName);
        return info;
    }

    /// Builds tile `index` of the grid, its entity named `name` (the tile is its
    /// button), and fills the shared fields of `node`.
    template <class Node>
    static Node& BuildTile(eng::Entity& grid, int index, const std::string& name) {
        eng::Entity& tile = TileEntity(grid, index, name);
        Node& node = tile.AddComponent<Node>();
        FillTile(tile, node);
        return node;
    }

    /// A title line inside the node's tile, the icon moved up to make room (skills carry their
    /// name on the tile).
    static eng::Text& TileTitle(BrevantGUpgradeItemNode& node);
    /// Where tile `index` sits in the grid.
    static glm::vec2 TilePos(int index);

private:
    static eng::Entity& InfoBoard(eng::Entity& content);
    static void FillInfo(eng::Entity& board, BrevantGUpgradeItemInfo& info, const std::string& buttonName);
    static eng::Entity& TileEntity(eng::Entity& grid, int index, const std::string& name);
    static void FillTile(eng::Entity& tile, BrevantGUpgradeItemNode& node);
};

} // namespace Brevant
