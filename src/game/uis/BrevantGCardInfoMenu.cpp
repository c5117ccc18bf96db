/*
 * Shows a pop-up about one board shape: its levels side by side, a track below them, a few stat
 * lines and a description. ShowInfo fills all of it from a single ShapeInfoData and only then
 * enables the page, while Build just creates the widgets. Level nodes compare their own index with
 * the shape's level; stat rows are filled from a list whose length depends on the kind. The exit
 * button and the back key both end in Close.
 */
#include "game/uis/BrevantGCardInfoMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGMapArt.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/uis/BrevantGInfoUpgradeNode.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

void BrevantGInfoAmountNode::Set(const std::string& title, const std::string& amount) {
    if (eng::Text* text = m_infoTitleText.Get()) text->text = title;
    if (eng::Text* text = m_amountText.Get()) text->text = amount;
    // An earlier card with fewer lines may have hidden this row, so filling it also shows it
    // again.
    GetEntity().SetActive(true);
}

void BrevantGCardInfoMenu::ShowInfo(const ShapeInfoData& info) {
    for (const auto& ref : m_nodes) {
        BrevantGInfoUpgradeNode* node = ref.Get();
        if (!node) continue;
        // Both numbers count from 0. The labels add 1, so index 0 reads "1".
        const bool own = node->m_index == info.m_lvlID;
        if (eng::Image* icon = node->m_icon.Get()) icon->SetSprite(info.GetIcon(node->m_index));
        if (eng::Text* text = node->m_lvlText.Get()) text->text = std::to_string(node->m_index + 1);
        const float scale = own ? 1.0f : BrevantGInfoUpgradeNode::OTHER_SCALE;
        node->GetTransform().SetLocalScale({scale, scale, 1.0f});
        if (eng::Entity* mark = node->m_currIndicator.Get()) mark->SetActive(own);
        // Every level but the shape's own gets the lock, the lower ones included.
        if (eng::Entity* lock = node->m_locked.Get()) lock->SetActive(!own);
    }
    if (eng::Slider* slider = m_slider.Get())
        slider->SetValueWithoutNotify(std::clamp(static_cast<float>(info.m_lvlID) * 0.5f, 0.0f, 1.0f));

    // What each line shows depends on the kind; a line with nothing to show is hidden.
    std::vector<std::pair<std::string, std::string>> lines;
    switch (info.m_type) {
    case ShapeInfoType::Enemy:
        lines.emplace_back("Attack", eng::Format("{0}", info.GetAmount(-1, 0.0f)));
        break;
    case ShapeInfoType::Health:
        lines.emplace_back("Health", eng::Format("{0}", info.GetAmount(-1, 0.0f)));
        break;
    case ShapeInfoType::Shield:
        lines.emplace_back("Shield", eng::Format("{0}", info.GetAmount(-1, 0.0f)));
        break;
    default: break;
    }
    // Added for every kind, so a kind the switch doesn't name still has one line.
    lines.emplace_back("CountDown", eng::Format("{0}s", info.GetTimeToSpawn(-1)));
    // Comes last, which gives an enemy the order Attack, CountDown, HP.
    if (info.m_type == ShapeInfoType::Enemy) lines.emplace_back("HP", eng::Format("{0}", info.GetHP(-1)));
    // Rows and lines are paired by position. A health shape has two lines, so a third row is
    // hidden; lines beyond the last row would be dropped without notice, so a new line may need a
    // larger AMOUNT_COUNT.
    for (std::size_t i = 0; i < m_amountNodes.size(); ++i) {
        BrevantGInfoAmountNode* node = m_amountNodes[i].Get();
        if (!node) continue;
        if (i < lines.size())
            node->Set(lines[i].first, lines[i].second);
        else
            node->GetEntity().SetActive(false);
    }

    // The level follows the name at half size and counts from 1: level 0 reads "[Lvl 1]".
    if (eng::Text* title = m_titleText.Get())
        title->text = eng::Format("{0} <size=50%>[Lvl {1}]</size>", info.GetName(), info.m_lvlID + 1);
    if (eng::Text* target = m_targetText.Get()) target->text = info.GetDesc();
    // Enabled last, so the page never opens with the previous shape's values.
    Enable(true);
}

void BrevantGCardInfoMenu::Close() {
    Enable(false);
    Show(false);
}

void BrevantGCardInfoMenu::OnButtonClicked(eng::Button* button) {
    BrevantTAVIKPage::OnButtonClicked(button);
    if (IsName(button, "ExitButton")) Close();
}

void BrevantGCardInfoMenu::OnBackButtonDown() {
    BrevantTAVIKPage::OnBackButtonDown();
    Close();
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;

// Positions are measured from the panel's centre, so its edges lie at x = -240 and 240, y = -300
// and 300.
constexpr glm::vec2 kPanelSize{480.0f, 600.0f};
constexpr float kLevelsY = 160.0f;
constexpr float kLevelGap = 140.0f;
constexpr float kNodeSize = 110.0f;
constexpr float kTrackY = 52.0f;
// With a gap of 50 the rows sit at y = -4, -54 and -104; being 44 tall, they leave 6 units between
// them.
constexpr float kFirstAmountY = -4.0f;
constexpr float kAmountGap = 50.0f;
constexpr float kTargetY = -196.0f;

BrevantGInfoUpgradeNode& LevelNode(eng::Entity& parent, int index) {
    // index - 1 centres the row on the second node: x = -140, 0 and 140. Another number of levels
    // would need a new formula here and a new step for the slider.
    eng::Entity& e = Kit::Node(parent, "InfoUpgradeNode" + std::to_string(index),
                               {kLevelGap * static_cast<float>(index - 1), kLevelsY}, glm::vec2(kNodeSize));
    // 128 against the plate's 110, so the ring stands out 9 units on each side.
    eng::Image& ring = Kit::Picture(e, "CurrIndicator", BrevantGUpgradeArt::CURRENT_RING, {0.0f, 0.0f},
                                    glm::vec2(kNodeSize + 18.0f));
    Kit::Picture(e, "Plate", BrevantGUpgradeArt::LEVEL_PLATE, {0.0f, 0.0f}, glm::vec2(kNodeSize));
    eng::Image& icon = Kit::Picture(e, "Icon", "UI/White", {0.0f, 2.0f}, glm::vec2(kNodeSize - 34.0f));
    icon.preserveAspect = true;
    eng::Image& lock = Kit::Picture(e, "Locked", BrevantGMapArt::LOCK, {34.0f, -30.0f}, {34.0f, 40.0f});
    eng::Text& lvl = Kit::Label(e, "LvlText", {0.0f, -kNodeSize * 0.5f - 28.0f}, {80.0f, 30.0f}, 26, "1");
    lvl.bold = true;

    auto& node = e.AddComponent<BrevantGInfoUpgradeNode>();
    node.m_index = index;
    node.m_icon = &icon;
    node.m_locked = &lock.GetEntity();
    node.m_currIndicator = &ring.GetEntity();
    node.m_lvlText = &lvl;
    return node;
}

BrevantGInfoAmountNode& AmountNode(eng::Entity& parent, int index) {
    eng::Entity& e =
        Kit::Node(parent, "InfoAmountNode" + std::to_string(index),
                  {0.0f, kFirstAmountY - kAmountGap * static_cast<float>(index)}, {400.0f, 44.0f});
    Kit::Picture(e, "Plate", BrevantGUpgradeArt::PLATE, {0.0f, 0.0f}, {400.0f, 44.0f}, true);
    // The title box spans x = -180 to 20 and the amount box 20 to 180. They meet without
    // overlapping and keep 20 units free at both ends of the plate.
    eng::Text& title = Kit::Label(e, "Title", {-80.0f, 0.0f}, {200.0f, 36.0f}, 24, "", Kit::INK);
    title.alignment = eng::Text::MiddleLeft;
    eng::Text& amount = Kit::Label(e, "Amount", {100.0f, 0.0f}, {160.0f, 36.0f}, 26, "", Kit::INK);
    amount.alignment = eng::Text::MiddleRight;
    amount.bold = true;
    auto& node = e.AddComponent<BrevantGInfoAmountNode>();
    node.m_infoTitleText = &title;
    node.m_amountText = &amount;
    return node;
}

eng::Slider& Track(eng::Entity& parent) {
    // As long as the distance between the outer level nodes' centres, 280, so slider values 0, 0.5
    // and 1 end right below a node.
    const glm::vec2 size{kLevelGap * 2.0f, 20.0f};
    eng::Entity& e = Kit::Node(parent, "LevelTrack", {0.0f, kTrackY}, size);
    Kit::Picture(e, "Back", BrevantGUpgradeArt::METER_BACK, {0.0f, 0.0f}, size, true);
    eng::Entity* fill = eng::Entity::Create("Fill", &e);
    Kit::Stretch(*fill);
    auto& fillImage = fill->AddComponent<eng::Image>();
    fillImage.SetSprite(BrevantGUpgradeArt::METER_FILL);
    fillImage.type = eng::Image::Sliced;
    fillImage.raycastTarget = false;
    auto& slider = e.AddComponent<eng::Slider>();
    slider.interactable = false; // it shows the level; nothing to drag
    // The slider shows its value by resizing this rect, which is why the fill is an entity of its
    // own above the fixed back.
    slider.fillRect = fill->GetComponent<eng::RectTransform>();
    return slider;
}

} // namespace

BrevantGCardInfoMenu& BrevantGCardInfoMenu::Build(eng::Entity& registry) {
    BrevantGUpgradeArt::RegisterAll();
    BrevantGMapArt::RegisterAll();
    BrevantGMenuArt::RegisterAll();
    eng::Entity& root = Kit::PageRoot(registry, "CardInfoMenu", 26);
    eng::Entity& panel = BrevantGMenuFrame::Dialog(root, "Card", kPanelSize);
    // Centred at (210, 270), 30 units in from the corner; at 64 wide it sticks out 2 units past
    // both edges.
    eng::Button& close =
        Kit::Button(panel, "ExitButton", "UI/ButtonRed",
                    {kPanelSize.x * 0.5f - 30.0f, kPanelSize.y * 0.5f - 30.0f}, glm::vec2(64.0f));
    Kit::Picture(close.GetEntity(), "Icon", BrevantGMenuArt::ICON_CLOSE, {0.0f, 2.0f}, glm::vec2(40.0f));

    std::vector<eng::Ref<BrevantGInfoUpgradeNode>> nodes;
    eng::Slider& slider = Track(panel);
    // Nodes are stored in index order, but ShowInfo goes by each node's m_index and not by its
    // place in the list.
    for (int i = 0; i < LEVEL_COUNT; ++i) nodes.emplace_back(&LevelNode(panel, i));
    std::vector<eng::Ref<BrevantGInfoAmountNode>> amounts;
    for (int i = 0; i < AMOUNT_COUNT; ++i) amounts.emplace_back(&AmountNode(panel, i));
    eng::Text& target =
        Kit::Label(panel, "TargetText", {0.0f, kTargetY}, {kPanelSize.x - 60.0f, 80.0f}, 24, "", Kit::INK);
    target.bestFit = true;

    auto& menu = root.AddComponent<BrevantGCardInfoMenu>();
    menu.m_slider = &slider;
    menu.m_nodes = std::move(nodes);
    menu.m_amountNodes = std::move(amounts);
    menu.m_titleText = BrevantGMenuFrame::Title(panel);
    menu.m_targetText = &target;
    // Activated only after the menu has all its refs.
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
