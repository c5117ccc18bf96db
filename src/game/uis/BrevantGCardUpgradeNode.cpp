/*
 * Builds and runs one upgrade tile: Build assembles the entity and its references, UpdateStatus
 * fetches the catalog data for m_id, and UpdateAmount draws it. Build leaves m_id at 0, so another
 * unit's id has to be set before UpdateStatus. Levels are not cached here: the title, bonus, price
 * and maximum check go through Record, which reads the save store on each call, so they follow an
 * Upgrade at once.
 */
#include "game/uis/BrevantGCardUpgradeNode.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Prefab.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGUpgradeArt.h"
#include "game/battle/BrevantGEnemy.h"
#include "game/battle/EnemyCardHelper.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/CardSaveDataHandler.h"
#include "game/uis/BrevantGLvlMeterHelper.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

void BrevantGCardUpgradeNode::UpdateStatus(const BrevantGGameplayResources* catalogs) {
    // Looked up every time: the catalogs come with each battle scene, while this page outlives it.
    if (catalogs) SetCardDesc(catalogs->GetCardDesc(static_cast<int>(m_cardType)));
    if (catalogs) m_enemyOwned = catalogs->GetEnemyByID(m_id, 0);
    UpdateAmount();
}

void BrevantGCardUpgradeNode::SetCardDesc(const CardDesc* desc) {
    m_cardDesc = desc;
    if (eng::Image* icon = m_cardIcon.Get(); icon && desc) icon->SetSprite(desc->m_icon);
}

// Hiding is not final: a later call that finds a valid template with a BrevantGEnemy prototype
// switches the tile on again.
void BrevantGCardUpgradeNode::UpdateAmount() {
    const BrevantGEnemy* unit =
        m_enemyOwned && m_enemyOwned->Valid() ? m_enemyOwned->Prototype<BrevantGEnemy>() : nullptr;
    if (!unit) {
        GetEntity().SetActive(false);
        return;
    }
    GetEntity().SetActive(true);
    if (eng::Image* icon = m_enemyIcon.Get()) icon->SetSprite(unit->m_icon);
    if (BrevantGLvlMeterHelper* meter = m_meterHelper.Get())
        meter->UpdateAmount(Level(), CardSaveData::MAX_LVL);
}

// Searches the stored cards by unit id and returns a copy, so changing the result does not touch
// the store. A unit without a record gets a fresh one that is not saved; drawing a tile therefore
// adds nothing to the store, and only Upgrade does, through GetOrCreate.
CardSaveData BrevantGCardUpgradeNode::Record() const {
    for (const CardSaveData& card : CardSaveDataHandler::I().Cards())
        if (card.enemyID == m_id) return card;
    CardSaveData fresh;
    fresh.enemyID = m_id;
    return fresh;
}

int BrevantGCardUpgradeNode::Level() const { return Record().GetLvlByType(m_cardType); }

std::string BrevantGCardUpgradeNode::GetTitleWithLvl() const {
    return m_cardDesc ? m_cardDesc->GetTitleWithLvl(Level()) : std::string();
}

std::string BrevantGCardUpgradeNode::GetDescText() const {
    return eng::Format("+{0}%", Record().GetValue(m_cardType));
}

int BrevantGCardUpgradeNode::GetPrice() const { return m_cardDesc ? m_cardDesc->GetPrice(m_id, Level()) : 0; }

bool BrevantGCardUpgradeNode::IsMax() const { return Record().IsReachMax(m_cardType); }

// The selected look goes into overrideSprite and leaves the frame's own sprite alone, so
// ResetSelect only has to clear the override.
void BrevantGCardUpgradeNode::SetSelect() {
    if (eng::Image* frame = m_frame.Get()) frame->overrideSprite = m_barCardSelectedSpr;
}

void BrevantGCardUpgradeNode::ResetSelect() {
    if (eng::Image* frame = m_frame.Get()) frame->overrideSprite = nullptr;
}

void BrevantGCardUpgradeNode::Upgrade() {
    // The price has to be taken before the level rises, because GetPrice reads the stored level.
    // Going from level 2 to 3 costs the base price + 90; charged after the raise, it would be the
    // base price + 135.
    BrevantGPlayerAmountManager::RemoveGameCurrency(static_cast<float>(GetPrice()), Currency::Diamond, 0);
    CardSaveDataHandler::I().GetOrCreate(m_id).UpgradeLvlByType(m_cardType);
    // Soldiers spawned from now on carry the new level.
    EnemyCardHelper::Refresh();
    UpdateAmount();
}

BrevantGCardUpgradeNode& BrevantGCardUpgradeNode::Build(eng::Entity& parent, CardType type, glm::vec2 pos,
                                                        glm::vec2 size) {
    using Kit = BrevantGUiKit;
    // Comes first because the button frame and the selected sprite looked up at the end are both
    // referred to by name.
    BrevantGUpgradeArt::RegisterAll();
    const int axis = static_cast<int>(type);
    eng::Button& button =
        Kit::Button(parent, NAME_PREFIX + std::to_string(axis), BrevantGUpgradeArt::CARD_FRAME, pos, size);
    eng::Entity& e = button.GetEntity();
    eng::Image& frame = *e.GetComponent<eng::Image>();

    // The icon is a square that leaves 20 units free on either side, with its top edge 14 below
    // the tile's. A tile of 140 x 200 gives an icon of 100 centred at y = 100 - 14 - 50 = 36.
    const float iconSize = size.x - 40.0f;
    const float top = size.y * 0.5f;
    eng::Image& cardIcon =
        Kit::Picture(e, "CardIcon", "UI/White", {0.0f, top - 14.0f - iconSize * 0.5f}, glm::vec2(iconSize));
    cardIcon.preserveAspect = true;
    // The unit's portrait sits on the card icon's top corner, clear of the title below.
    eng::Image& enemyIcon =
        Kit::Picture(e, "EnemyIcon", "UI/White", {size.x * 0.5f - 20.0f, top - 20.0f}, glm::vec2(36.0f));
    enemyIcon.preserveAspect = true;
    eng::Text& title = Kit::Label(e, "Title", {0.0f, -size.y * 0.5f + 48.0f}, {size.x - 12.0f, 24.0f}, 19,
                                  ToString(type), Kit::INK);
    title.bold = true;
    title.bestFit = true;
    BrevantGLvlMeterHelper& meter =
        BrevantGLvlMeterHelper::Build(e, {0.0f, -size.y * 0.5f + 20.0f}, {size.x - 22.0f, 22.0f});

    auto& node = e.AddComponent<BrevantGCardUpgradeNode>();
    node.m_cardType = type;
    node.m_frame = &frame;
    node.m_cardIcon = &cardIcon;
    node.m_enemyIcon = &enemyIcon;
    node.m_titleText = &title;
    node.m_meterHelper = &meter;
    node.m_barCardSelectedSpr = eng::SpriteRegistry::Find(BrevantGUpgradeArt::CARD_FRAME_SELECTED);
    return node;
}

} // namespace Brevant
