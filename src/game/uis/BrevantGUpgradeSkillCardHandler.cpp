#include "game/uis/BrevantGUpgradeSkillCardHandler.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantGSkillNode.h"
#include "game/uis/BrevantGSkillUpgradeInfo.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGUpgradeItemLayout.h"
#include "game/uis/BrevantGUpgradeItemPanel.h"
#include "helpers/EnumNames.h"

namespace Brevant {

BrevantGGameplayResources* BrevantGUpgradeSkillCardHandler::Catalogs() const {
    return BrevantGUpgradeItemPanel::Catalogs(m_rsManager);
}

void BrevantGUpgradeSkillCardHandler::SetUp(BrevantGHomeMenu*) {
    BrevantGGameplayResources* catalogs = Catalogs();
    for (std::size_t i = 0; i < m_skillNodes.size(); ++i) {
        BrevantGSkillNode* node = m_skillNodes[i].Get();
        if (!node) continue;
        node->GetEntity().SetActive(true);
        node->SetUp(static_cast<int>(i), catalogs);
    }
}

void BrevantGUpgradeSkillCardHandler::UpdateStatus() {
    BrevantGGameplayResources* catalogs = Catalogs();
    for (const auto& ref : m_skillNodes)
        if (BrevantGSkillNode* node = ref.Get()) node->UpdateStatus(catalogs);
    BrevantGSkillUpgradeInfo* info = m_upgradeInfo.Get();
    if (!m_currNode && !m_skillNodes.empty()) {
        m_currNode = m_skillNodes.front();
        if (info) info->ShowUpgrade(m_currNode.Get());
    }
    if (info) info->UpdateStatus();
    UpdateSelectedNode();
}

void BrevantGUpgradeSkillCardHandler::UpdateSelectedNode() {
    BrevantGUpgradeItemPanel::MarkSelected(m_skillNodes, m_currNode.Get());
}

bool BrevantGUpgradeSkillCardHandler::CanBuy() const {
    const BrevantGGameplayResources* catalogs = Catalogs();
    if (!catalogs) return false;
    for (const auto& desc : catalogs->m_skills)
        if (desc.m_type != Skill::Invalid && desc.CanBuy()) return true;
    return false;
}

void BrevantGUpgradeSkillCardHandler::OnButtonClicked(eng::Button* button) {
    if (!button) return;
    const std::string& name = button->GetEntity().Name();
    if (name == UPGRADE_BUTTON_NAME) {
        const BrevantGSkillNode* node = m_currNode.Get();
        if (!BrevantGUpgradeItemPanel::Buy(node ? node->GetDesc() : nullptr, m_upgradeInfo.Get())) return;
    } else if (name.find(BrevantGSkillNode::NAME_SUFFIX) != std::string::npos) {
        BrevantGSkillNode* node = button->GetEntity().GetComponent<BrevantGSkillNode>();
        if (!node) return;
        m_currNode = node;
        if (BrevantGSkillUpgradeInfo* info = m_upgradeInfo.Get()) info->ShowUpgrade(node);
    } else {
        return;
    }
    UpdateStatus();
}

BrevantGUpgradeSkillCardHandler& BrevantGUpgradeSkillCardHandler::Build(eng::Entity& panels, Tab tab) {
    using Layout = BrevantGUpgradeItemLayout;
    eng::Entity* e = eng::Entity::Create(std::string(TabName(tab)) + "Tab", &panels);
    eng::RectTransform& rect = BrevantGUiKit::Stretch(*e);
    auto& panel = e->AddComponent<BrevantGUpgradeSkillCardHandler>();
    panel.m_tab = tab;
    panel.m_rectTM = &rect;
    eng::Entity& content = Layout::Content(*e);
    auto& info = Layout::BuildInfo<BrevantGSkillUpgradeInfo>(content, UPGRADE_BUTTON_NAME);
    panel.m_upgradeInfo = &info;
    eng::Entity& grid = Layout::Grid(content);
    for (int i = 0; i < static_cast<int>(Skill::Count); ++i) {
        auto& node = Layout::BuildTile<BrevantGSkillNode>(
            grid, i, std::string(ToString(static_cast<Skill>(i))) + BrevantGSkillNode::NAME_SUFFIX);
        node.m_titleText = &Layout::TileTitle(node);
        panel.m_skillNodes.emplace_back(&node);
    }
    Layout::Arrange(*e, content, info.GetEntity(), grid);
    return panel;
}

} // namespace Brevant
