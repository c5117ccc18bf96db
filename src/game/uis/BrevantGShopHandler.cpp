#include "game/uis/BrevantGShopHandler.h"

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

namespace Brevant {

void BrevantGShopHandler::SetUp(BrevantGHomeMenu*) {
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
        if (i >= m_nodes.size()) {
            eng::Log::Warning(eng::Format("[Shop] No row left for the group \"{0}\"", group.GetTitle()));
            continue;
        }
        BrevantGShopListNode* row = m_nodes[i].Get();
        if (row && row->SetShopDesc(&group)) {
            row->GetEntity().SetActive(true);
            ++i;
        }
    }
}

void BrevantGShopHandler::OnButtonClicked(eng::Button* button) {
    if (!button || button->GetEntity().Name() != BrevantGShopItemNode::BUY_BUTTON_NAME) return;
    eng::Entity* parent = button->GetEntity().Parent();
    BrevantGShopItemNode* card = parent ? parent->GetComponent<BrevantGShopItemNode>() : nullptr;
    if (!card) return;
    if (card->Buy()) TAVIK::BrevantTAVIKAudioManager::PlayBigCoin(5);
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;
using Art = BrevantGShopArt;

// The rows stack in a column as wide as the reference screen, centred on any screen.
constexpr glm::vec2 kListSize{540.0f, 704.0f};
constexpr glm::vec2 kRowSize{540.0f, 168.0f};
constexpr float kFirstRowY = 264.0f;
constexpr float kRowGap = 176.0f;
constexpr glm::vec2 kTitlePos{-120.0f, 60.0f};
constexpr glm::vec2 kCardSize{160.0f, 124.0f};
constexpr float kCardGap = 172.0f;
constexpr float kCardY = -20.0f;

BrevantGShopItemNode& BuildCard(eng::Entity& row, int j) {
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

BrevantGShopListNode& BuildRow(eng::Entity& list, int i) {
    eng::Entity& e = Kit::Node(list, "ShopRow" + std::to_string(i),
                               {0.0f, kFirstRowY - kRowGap * static_cast<float>(i)}, kRowSize);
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
    for (int i = 0; i < ROW_COUNT; ++i) panel.m_nodes.emplace_back(&BuildRow(list, i));
    return panel;
}

} // namespace Brevant
