/*
 * Shows the shop's item groups as rows of cards and passes purchases on to them. Build creates the
 * panel with its rows and cards, loads the catalog, and registers two arrangements of the columns
 * with a layout component. SetUp then hands the catalog's groups to the rows for as long as rows
 * last, and OnButtonClicked goes from a pressed buy button to its card and lets the card do the
 * buying. The button name and parentage set in BuildCard are what that step relies on.
 */
#include "game/uis/BrevantGShopHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "game/art/BrevantGShopArt.h"
#include "game/progress/BrevantGShopItemResources.h"
#include "game/uis/BrevantGShopItemNode.h"
#include "game/uis/BrevantGShopListNode.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGWideLayout.h"

namespace Brevant {

void BrevantGShopHandler::SetUp(BrevantGHomeMenu*) {
    // Hiding the rows first clears what an earlier call showed, and leaves an empty panel when
    // there is no catalog.
    for (const auto& ref : m_nodes)
        if (BrevantGShopListNode* row = ref.Get()) row->GetEntity().SetActive(false);
    const BrevantGShopItemResources* catalog = m_itemResources.Get();
    if (!catalog) {
        eng::Log::Warning("[Shop] No shop catalog; the shop stays empty");
        return;
    }
    std::size_t i = 0;
    for (const ShopGroupDesc& group : catalog->Groups()) {
        if (static_cast<int>(group.m_type) == 0) continue;
        // Continues instead of stopping, so that the log names the other groups left over as well.
        if (i >= m_nodes.size()) {
            eng::Log::Warning(eng::Format("[Shop] No row left for the group \"{0}\"", group.GetTitle()));
            continue;
        }
        BrevantGShopListNode* row = m_nodes[i].Get();
        // The index moves on only when a row accepts its group. A refused group leaves the row
        // hidden and free for the next one, so the shown rows have no gap between them.
        if (row && row->SetShopDesc(&group)) {
            row->GetEntity().SetActive(true);
            ++i;
        }
    }
}

void BrevantGShopHandler::OnButtonClicked(eng::Button* button) {
    if (!button || button->GetEntity().Name() != BrevantGShopItemNode::BUY_BUTTON_NAME) return;
    eng::Entity* parent = button->GetEntity().Parent();
    // The button is a direct child of the card's entity, as BuildCard makes it; with another level
    // in between, the card would not be found.
    BrevantGShopItemNode* card = parent ? parent->GetComponent<BrevantGShopItemNode>() : nullptr;
    if (!card) return;
    if (card->Buy()) TAVIK::BrevantTAVIKAudioManager::PlayBigCoin(5);
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;
using Art = BrevantGShopArt;

// The rows sit in two columns as wide as the reference screen, one over the other on a tall
// screen and side by side on a wide one.
constexpr glm::vec2 kListSize{540.0f, 704.0f};
// Holds both columns side by side: their outer edges lie at 282 + 270 = 552 either way, 1104 in
// all, within 1110.
constexpr glm::vec2 kWideListSize{1110.0f, 370.0f};
constexpr glm::vec2 kColumnSize{540.0f, 352.0f};
// Two columns 352 high, centred 176 above and below the middle, meet there and fill the list's
// 704.
constexpr glm::vec2 kColumnPos[] = {{0.0f, 176.0f}, {0.0f, -176.0f}};
constexpr glm::vec2 kColumnWidePos[] = {{-282.0f, 0.0f}, {282.0f, 0.0f}};
constexpr int kRowsPerColumn = 2;
static_assert(BrevantGShopHandler::ROW_COUNT <= kRowsPerColumn * 2, "two columns hold every row");
constexpr glm::vec2 kRowSize{540.0f, 168.0f};
// Measured centre to centre: rows 168 high are 8 apart, and two such steps make up the column's
// 352.
constexpr float kRowGap = 176.0f;
constexpr glm::vec2 kTitlePos{-120.0f, 60.0f};
constexpr glm::vec2 kCardSize{160.0f, 124.0f};
constexpr float kCardGap = 172.0f;
constexpr float kCardY = -20.0f;

BrevantGShopItemNode& BuildCard(eng::Entity& row, int j) {
    // Cards 0, 1 and 2 get x = -172, 0 and 172. At 160 wide they are 12 apart and span 504, inside
    // the row's 540.
    eng::Image& board = Kit::Picture(row, "ShopItem" + std::to_string(j), Art::PACK_CARD,
                                     {kCardGap * static_cast<float>(j - 1), kCardY}, kCardSize, true);
    eng::Entity& e = board.GetEntity();
    auto& card = e.AddComponent<BrevantGShopItemNode>();
    eng::Image& icon = Kit::Picture(e, "Icon", "", {-40.0f, 22.0f}, {64.0f, 64.0f});
    icon.preserveAspect = true;
    card.m_icon = &icon;
    eng::Text& amount = Kit::Label(e, "Amount", {32.0f, 22.0f}, {88.0f, 40.0f}, 24, "", Kit::INK);
    amount.bold = true;
    amount.bestFit = true;
    amount.bestFitMinSize = 12;
    card.m_amountText = &amount;
    eng::Button& buy =
        Kit::Button(e, BrevantGShopItemNode::BUY_BUTTON_NAME, "UI/ButtonBlue", {0.0f, -34.0f}, {140.0f, 46.0f}, " ", 24);
    card.m_priceText = Kit::ButtonText(buy);
    return card;
}

BrevantGShopListNode& BuildRow(eng::Entity& column, int i) {
    // The remainder restarts the count in each column: rows 0 and 2 sit at 88, rows 1 and 3 at
    // -88.
    const float y = kRowGap * (0.5f - static_cast<float>(i % kRowsPerColumn));
    eng::Entity& e = Kit::Node(column, "ShopRow" + std::to_string(i), {0.0f, y}, kRowSize);
    eng::Entity& boardEntity = Kit::Node(e, "Board");
    eng::RectTransform& boardRect = Kit::Stretch(boardEntity);
    boardRect.SetOffsets({8.0f, 0.0f}, {-8.0f, 0.0f});
    auto& board = boardEntity.AddComponent<eng::Image>();
    board.SetSprite(Art::ROW_BOARD);
    board.type = eng::Image::Sliced;
    board.raycastTarget = true; // taps between the cards stay on the page

    auto& row = e.AddComponent<BrevantGShopListNode>();
    row.m_rectTM = e.GetComponent<eng::RectTransform>();
    eng::Text& title = Kit::Label(e, "Title", kTitlePos, {260.0f, 36.0f}, 26, "", Kit::GOLD);
    title.bold = true;
    title.alignment = eng::Text::MiddleLeft;
    row.m_shopTitleText = &title;
    for (int j = 0; j < BrevantGShopHandler::CARDS_PER_ROW; ++j) row.m_items.emplace_back(&BuildCard(e, j));
    return row;
}

} // namespace

BrevantGShopHandler& BrevantGShopHandler::Build(eng::Entity& panels, Tab tab) {
    Art::RegisterAll();
    eng::Entity* e = eng::Entity::Create(std::string(TabName(tab)) + "Tab", &panels);
    eng::RectTransform& rect = Kit::Stretch(*e);
    auto& panel = e->AddComponent<BrevantGShopHandler>();
    panel.m_tab = tab;
    panel.m_rectTM = &rect;
    // Loaded here, before the home menu sets the panels up as it wakes.
    auto& catalog = e->AddComponent<BrevantGShopItemResources>();
    catalog.LoadFromFile(BrevantGShopItemResources::DefaultPath());
    panel.m_itemResources = &catalog;

    eng::Entity& list = Kit::Node(*e, "ShopList", {0.0f, 0.0f}, kListSize);
    auto& layout = e->AddComponent<BrevantGWideLayout>();
    layout.m_panel = &rect;
    layout.m_content = list.GetComponent<eng::RectTransform>();
    layout.m_tallSize = kListSize;
    layout.m_wideSize = kWideListSize;
    // Rounds the column count up: three rows would still give two columns, the second half full.
    // The static_assert above keeps c within the two position tables.
    for (int c = 0; c * kRowsPerColumn < ROW_COUNT; ++c) {
        eng::Entity& column = Kit::Node(list, "ShopColumn" + std::to_string(c), kColumnPos[c], kColumnSize);
        layout.Add(*column.GetComponent<eng::RectTransform>(), kColumnPos[c], kColumnWidePos[c]);
        for (int i = c * kRowsPerColumn; i < std::min(ROW_COUNT, (c + 1) * kRowsPerColumn); ++i)
            panel.m_nodes.emplace_back(&BuildRow(column, i));
    }
    return panel;
}

} // namespace Brevant
