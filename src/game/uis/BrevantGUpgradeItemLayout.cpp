/*
 * Builds the parts that the item upgrade panels have in common: the content area, the info board,
 * the grid with its tiles, and their arrangement for normal and wide screens. InfoBoard and
 * TileEntity create the entities, and FillInfo and FillTile then furnish them and store the
 * references in the info or node component. Text and icons mostly start empty and are filled at
 * run time by those components.
 */
#include "game/uis/BrevantGUpgradeItemLayout.h"

#include <tuple>

#include "engine/core/Entity.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGShopArt.h"
#include "game/uis/BrevantGCanUpgradeIndicator.h"
#include "game/uis/BrevantGStatusButtonHelper2.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGUpgradeItemInfo.h"
#include "game/uis/BrevantGUpgradeItemNode.h"
#include "game/uis/BrevantGWideLayout.h"

namespace Brevant {
namespace {

using Kit = BrevantGUiKit;
using Art = BrevantGShopArt;

constexpr float kMarkSize = 40.0f;

} // namespace

// Column 1 is the middle one and the two rows lie half a ROW_GAP above and below the centre, so
// the formula fits a grid of three by two. With three columns, index 5 is column 2, row 1: one
// COLUMN_GAP to the right and half a ROW_GAP down.
glm::vec2 BrevantGUpgradeItemLayout::TilePos(int index) {
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    return {COLUMN_GAP * static_cast<float>(column - 1), ROW_GAP * (0.5f - static_cast<float>(row))};
}

eng::Entity& BrevantGUpgradeItemLayout::Content(eng::Entity& panel) {
    return Kit::Node(panel, "Content", {0.0f, 0.0f}, {540.0f, 704.0f});
}

// Two gaps plus one tile wide and one gap plus one tile high is exactly the area that three
// columns and two rows from TilePos cover.
eng::Entity& BrevantGUpgradeItemLayout::Grid(eng::Entity& content) {
    return Kit::Node(content, "Grid", GRID_POS, {COLUMN_GAP * 2.0f + TILE_SIZE.x, ROW_GAP + TILE_SIZE.y});
}

// Info and grid must already carry a RectTransform, as the results are dereferenced unchecked. The
// layout is returned so that a panel can add further pieces of its own.
BrevantGWideLayout& BrevantGUpgradeItemLayout::Arrange(eng::Entity& panel, eng::Entity& content,
                                                       eng::Entity& info, eng::Entity& grid) {
    auto& layout = panel.AddComponent<BrevantGWideLayout>();
    layout.m_panel = panel.GetComponent<eng::RectTransform>();
    layout.m_content = content.GetComponent<eng::RectTransform>();
    layout.m_wideSize = WIDE_SIZE;
    layout.Add(*info.GetComponent<eng::RectTransform>(), INFO_POS, INFO_WIDE_POS);
    layout.Add(*grid.GetComponent<eng::RectTransform>(), GRID_POS, GRID_WIDE_POS);
    return layout;
}

eng::Entity& BrevantGUpgradeItemLayout::InfoBoard(eng::Entity& content) {
    Art::RegisterAll();
    eng::Image& board = Kit::Picture(content, "UpgradeInfo", "UI/Panel", INFO_POS, INFO_SIZE, true);
    board.raycastTarget = true; // taps on the board stay on the page
    return board.GetEntity();
}

// Creates the widgets that BrevantGUpgradeItemInfo writes to; its ShowHeader, SetEffect and
// ShowPrices supply the content. The buttonName must be the one the panel compares in its click
// handler.
void BrevantGUpgradeItemLayout::FillInfo(eng::Entity& board, BrevantGUpgradeItemInfo& info,
                                         const std::string& buttonName) {
    info.m_icon = &Kit::Picture(board, "Icon", "", {-180.0f, 62.0f}, {110.0f, 110.0f});
    info.m_icon->preserveAspect = true;

    eng::Text& name = Kit::Label(board, "Name", {58.0f, 106.0f}, {370.0f, 44.0f}, 28, "", Kit::INK);
    name.bold = true;
    name.bestFit = true;
    info.m_skinNameText = &name;
    eng::Text& effect = Kit::Label(board, "Effect", {58.0f, 44.0f}, {370.0f, 72.0f}, 22, "", Kit::INK);
    effect.bestFit = true;
    effect.bestFitMinSize = 14;
    info.m_skinUpgradeInfoText = &effect;

    // The prices sit on a dark strip so the light lines and the red short ones both read.
    eng::Image& strip = Kit::Picture(board, "Prices", "UI/DarkPanel", {0.0f, -38.0f}, {476.0f, 54.0f});
    strip.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.85f);
    // Each tuple carries the address of the field to fill, so one loop body builds both lines. At
    // x = -118 and 118 with a width of 226 they span -231 to -5 and 5 to 231, inside the 476 wide
    // strip.
    for (const auto& [field, x, lineName] :
         {std::tuple{&info.m_priceCoinText, -118.0f, "CoinPrice"}, std::tuple{&info.m_pricePText, 118.0f, "PartsPrice"}}) {
        eng::Text& line = Kit::Label(strip.GetEntity(), lineName, {x, 0.0f}, {226.0f, 46.0f}, 26, "");
        line.bestFit = true;
        line.bestFitMinSize = 14;
        *field = &line;
    }

    eng::Button& button =
        Kit::Button(board, buttonName, "UI/ButtonGreen", {0.0f, -106.0f}, {240.0f, 64.0f}, "UPGRADE", 28);
    info.m_buttonHelper = &button.GetEntity().AddComponent<BrevantGStatusButtonHelper2>();
}

eng::Entity& BrevantGUpgradeItemLayout::TileEntity(eng::Entity& grid, int index, const std::string& name) {
    // The art has to be registered before the next line asks for the tile sprite by name.
    Art::RegisterAll();
    eng::Button& button = Kit::Button(grid, name, Art::TILE, TilePos(index), TILE_SIZE);
    return button.GetEntity();
}

// The frame is the image on the tile entity itself, which the node can swap for the selected
// sprite found here. Tick and upgrade mark both start hidden, so a new tile claims nothing until
// its node is refreshed.
void BrevantGUpgradeItemLayout::FillTile(eng::Entity& tile, BrevantGUpgradeItemNode& node) {
    node.m_frame = tile.GetComponent<eng::Image>();
    node.m_selectedFrameSprite = eng::SpriteRegistry::Find(Art::TILE_SELECTED);
    eng::Image& icon = Kit::Picture(tile, "Icon", "", {0.0f, 14.0f}, {84.0f, 84.0f});
    icon.preserveAspect = true;
    node.m_icon = &icon;
    node.m_lvlText = &Kit::Label(tile, "Lvl", {0.0f, -55.0f}, {130.0f, 28.0f}, 21, "");
    node.m_lvlText->bold = true;

    // Half a tile less half a mark puts the mark's outer edges flush with the tile's. A tile 140
    // wide, for example, would give x = 70 - 20 = 50. The tick mirrors x to take the opposite
    // upper corner.
    const glm::vec2 corner = TILE_SIZE * 0.5f - glm::vec2(kMarkSize * 0.5f);
    node.m_tickIcon = &Kit::Picture(tile, "Tick", Art::TICK, {-corner.x, corner.y}, glm::vec2(kMarkSize)).GetEntity();
    node.m_tickIcon->SetActive(false);
    eng::Image& mark = Kit::Picture(tile, "CanUpgrade", Art::UPGRADE_MARK, corner, glm::vec2(kMarkSize));
    auto& indicator = tile.AddComponent<BrevantGCanUpgradeIndicator>();
    // The indicator sits on the tile but switches the separate mark entity, so hiding the mark
    // does not switch off the component that must show it again.
    indicator.m_holder = &mark.GetEntity();
    mark.GetEntity().SetActive(false);
    node.m_upgradeIndicator = &indicator;
}

// Call this after FillTile, which sets m_icon. The icon shrinks from 84 to 68 and moves up to y =
// 26, so its lower edge is at -8, just where the title's upper edge begins (-24 + 16). The title
// ends at -40, right above the level text, which starts at -41.
eng::Text& BrevantGUpgradeItemLayout::TileTitle(BrevantGUpgradeItemNode& node) {
    if (eng::Image* icon = node.m_icon.Get())
        Kit::Rect(icon->GetEntity(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 26.0f}, {68.0f, 68.0f});
    eng::Text& title = Kit::Label(node.GetEntity(), "Title", {0.0f, -24.0f}, {138.0f, 32.0f}, 18, "");
    title.bestFit = true;
    title.bestFitMinSize = 11;
    title.lineSpacing = 0.9f;
    return title;
}

} // namespace Brevant
