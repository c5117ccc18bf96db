/*
 * Lets the player page through worlds and start one, with all state for the screen derived from a
 * single viewed index. That index lives in the world card, not here: SetUpMap writes it and
 * ViewedIndex reads it back. Paging calls SetUpMap and then UpdateStatus, which works out the
 * arrows, the battle button, its label and the stage rewards anew. Build makes the widgets and
 * hands them to the component as refs, which are checked for null before use. Clicks are told
 * apart by entity name, so the names given in Build and those tested in OnButtonClicked must
 * change together.
 */
#include "game/uis/BrevantGBattleHandler.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/BrevantGMapArt.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantGBattleChestRewardMapNode.h"
#include "game/uis/BrevantGBattleMapNode.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {
namespace {

using Store = BrevantGPlayerAmountManager;

// Layout in canvas units from the panel's centre: the card, the paging arrows at its sides, the
// stages in a row below it and the battle button under them. It keeps clear of the home
// screen's top bar and tab bar on every screen at least as tall as the reference.
constexpr glm::vec2 kCardPos{0.0f, 130.0f};
constexpr float kArrowX = 232.0f;
constexpr glm::vec2 kArrowSize{64.0f, 80.0f};
constexpr float kStagesY = -150.0f;
constexpr float kStageGap = 140.0f;
// Build's loop reads this and the offsets below with indexes 0 to 2, so both need an entry for
// each stage.
constexpr int kStageWaves[] = {2, 5, BrevantGBattleChestRewardMapNode::CLEAR_WAVE_INDEX};
// The pop-ups lean inwards so even a full row of rewards stays on a narrow screen.
constexpr glm::vec2 kPopUpOffsets[] = {{45.0f, 118.0f}, {0.0f, 118.0f}, {-45.0f, 118.0f}};
constexpr glm::vec2 kBattleButtonPos{0.0f, -296.0f};
constexpr glm::vec2 kBattleButtonSize{280.0f, 88.0f};

eng::Button& Arrow(eng::Entity& parent, const std::string& name, const char* sprite, float x) {
    eng::Button& button = BrevantGUiKit::Button(parent, name, sprite, {x, kCardPos.y}, kArrowSize);
    // Simple draws the arrow as one picture over the whole rect, without sliced borders.
    if (eng::Image* image = button.GetEntity().GetComponent<eng::Image>()) image->type = eng::Image::Simple;
    return button;
}

} // namespace

const BrevantGGameplayResources* BrevantGBattleHandler::Catalogs() const {
    if (const BrevantGGameplayResources* own = m_rsManager.Get()) return own;
    // Asked again on each call rather than cached, so a level manager that turns up later is used
    // from the next refresh on.
    if (const BrevantGLevelManager* lm = BrevantGLevelManager::I()) return lm->m_gameplayResources.Get();
    return nullptr;
}

int BrevantGBattleHandler::ViewedIndex() const {
    const BrevantGBattleMapNode* node = m_currMapNode.Get();
    // A lost card also gives -1, which the paging code tolerates: "previous" needs more than 0,
    // and SetUpMap returns early without a card.
    return node ? node->m_mapIndex : -1;
}

void BrevantGBattleHandler::SetUpMap(int mapIndex) {
    BrevantGBattleMapNode* node = m_currMapNode.Get();
    if (!node) return;
    const BrevantGGameplayResources* catalogs = Catalogs();
    // The card keeps the new index even when the catalogs lack that world; it then just switches
    // itself off.
    node->SetUp(mapIndex, catalogs);
    // Without catalogs (no battle scene yet) there is nothing to look in.
    if (catalogs && !node->GetDesc())
        eng::Log::Warning("[BattleHandler] no world " + std::to_string(mapIndex) + " in the catalogs");
}

void BrevantGBattleHandler::UpdateStatus() {
    BrevantGBattleMapNode* node = m_currMapNode.Get();
    if (!node) return;
    const BrevantGGameplayResources* catalogs = Catalogs();
    // Only the first refresh takes the store's current battle. Later ones keep the world the
    // player paged to.
    if (node->m_mapIndex == -1) SetUpMap(Store::CurrBattleIndex());
    // Needed besides SetUpMap, because most refreshes skip that call: it repaints the lock and
    // tick, and finds the descriptor if the catalogs were missing before.
    node->UpdateStatus(catalogs);
    // Read after the possible SetUpMap above, otherwise the first refresh would work with -1.
    const int viewed = node->m_mapIndex;

    // Without catalogs the limit of -1 hides the next arrow for any index from 0 up. With a limit
    // of 4, world index 4 hides it too, while index 0 hides the previous arrow.
    const int maxIndex = catalogs ? catalogs->GetMaxBattleMapIndex() : -1;
    if (eng::Button* next = m_nextMapButton.Get()) next->GetEntity().SetActive(viewed < maxIndex);
    if (eng::Button* prev = m_prevMapButton.Get()) prev->GetEntity().SetActive(viewed > 0);

    // Without a descriptor the store alone says whether the world can be started.
    const BrevantGGameplayResources::BattleMapDesc* desc = node->GetDesc();
    const bool locked = desc ? desc->IsLocked() : !Store::CanSetCurrentBattle(viewed);
    if (eng::Button* battle = m_battleButton.Get()) {
        battle->interactable = !locked;
        if (eng::Image* image = battle->GetEntity().GetComponent<eng::Image>()) image->grey = locked;
    }
    if (eng::Text* text = m_statusText.Get()) {
        // The index counts from 0 but the card shows index + 1, so the bare index already names
        // the world before this one: at index 3 the card reads "World 4" and the button "Clear
        // World 3".
        text->text = locked ? eng::Format("Clear World {0}", viewed) : std::string("FIGHT");
        text->color = locked ? BrevantGUiKit::DISABLED : BrevantGUiKit::LIGHT;
    }

    // The reward lists belong to the level manager. Without one the stages are left as they are,
    // so this has to stay the last step of the refresh.
    const BrevantGLevelManager* lm = BrevantGLevelManager::I();
    if (!lm) return;
    for (std::size_t i = 0; i < m_chestNodes.size(); ++i) {
        BrevantGBattleChestRewardMapNode* stage = m_chestNodes[i].Get();
        if (!stage) continue;
        // The position in m_chestNodes picks the list: 0 and 1 are the two chests, and any later
        // stage gets the final rewards. Reordering the nodes would swap their rewards.
        const std::vector<int>& rewards =
            i == 0 ? lm->m_wave1Rewards : (i == 1 ? lm->m_wave2Rewards : lm->m_finalRewards);
        stage->ShowReward(rewards, viewed, catalogs);
    }
}

void BrevantGBattleHandler::HideChestRewards() {
    for (const auto& ref : m_chestNodes)
        if (BrevantGBattleChestRewardMapNode* stage = ref.Get()) stage->HideReward();
}

void BrevantGBattleHandler::OnButtonClicked(eng::Button* button) {
    // Comes before the null check, so even a call without a button closes the pop-ups.
    HideChestRewards();
    if (!button) return;
    const std::string& name = button->GetEntity().Name();
    const int viewed = ViewedIndex();
    if (name == "BattleButton") {
        // Asked of the store again at the click, since the button's greyed state is only as fresh
        // as the last UpdateStatus.
        if (!Store::CanSetCurrentBattle(viewed)) return;
        // Always from the first wave, also when it already is the current battle.
        Store::SetCurrBattleIndex(viewed);
        // The index is stored first, so whatever the Board state sets off finds the chosen world.
        // Without a level manager the choice stays stored and only the start is skipped.
        if (BrevantGLevelManager* lm = BrevantGLevelManager::I())
            lm->SetGameState(GameStatus::Board);
        else
            eng::Log::Warning("[BattleHandler] no battle to start world " + std::to_string(viewed) + " in");
    } else if (name == "NextMapButton") {
        const BrevantGGameplayResources* catalogs = Catalogs();
        // Checks the limit itself instead of relying on the arrow being hidden. SetUpMap refreshes
        // only the card; the UpdateStatus after it brings the arrows, button and stages in line.
        if (catalogs && viewed < catalogs->GetMaxBattleMapIndex()) SetUpMap(viewed + 1);
        UpdateStatus();
    } else if (name.find("PrevMapButton") != std::string::npos) {
        // At index 0, or at -1 without a card, there is no step back and only the refresh runs.
        if (viewed > 0) SetUpMap(viewed - 1);
        UpdateStatus();
    } else if (name.find("BattleChestRewardMapNode") != std::string::npos) {
        // A stage's name ends in its number, hence the search for a part of the name. The node is
        // looked up on the clicked button's own entity, so both components must stay on the same
        // one.
        if (auto* stage = button->GetEntity().GetComponent<BrevantGBattleChestRewardMapNode>())
            stage->ShowReward();
    }
}

BrevantGBattleHandler& BrevantGBattleHandler::Build(eng::Entity& panels) {
    BrevantGMapArt::RegisterAll();
    eng::Entity* e = eng::Entity::Create("BattleTab", &panels);
    eng::RectTransform& rect = BrevantGUiKit::Stretch(*e);
    eng::Entity& content = BrevantGUiKit::Node(*e, "Content", {0.0f, 0.0f}, {540.0f, 700.0f});

    BrevantGBattleMapNode& card = BrevantGBattleMapNode::Build(content, kCardPos);
    eng::Button& prev = Arrow(content, "PrevMapButton", BrevantGMapArt::ARROW_LEFT, -kArrowX);
    eng::Button& next = Arrow(content, "NextMapButton", BrevantGMapArt::ARROW_RIGHT, kArrowX);

    // 2 * 140 + 40 = 320 wide, which carries the track 20 units past the centres of the outer
    // stages.
    BrevantGUiKit::Picture(content, "Track", BrevantGMapArt::TRACK, {0.0f, kStagesY},
                           {2.0f * kStageGap + 40.0f, 24.0f}, true);
    eng::Entity& stages =
        BrevantGUiKit::Node(content, "Stages", {0.0f, kStagesY}, {2.0f * kStageGap + 100.0f, 100.0f});
    std::vector<eng::Ref<BrevantGBattleChestRewardMapNode>> chestNodes;
    // i - 1 puts the stages at x = -140, 0 and 140, in the order UpdateStatus relies on when it
    // hands out the rewards.
    for (int i = 0; i < 3; ++i)
        chestNodes.emplace_back(&BrevantGBattleChestRewardMapNode::Build(
            stages, "BattleChestRewardMapNode" + std::to_string(i),
            {kStageGap * static_cast<float>(i - 1), 0.0f}, kStageWaves[i], kPopUpOffsets[i]));

    eng::Button& battle = BrevantGUiKit::Button(content, "BattleButton", "UI/ButtonGreen", kBattleButtonPos,
                                                kBattleButtonSize, "FIGHT", 40);

    // Greyed rather than see-through while the world is locked.
    battle.colors.disabledColor = glm::vec4(0.9f, 0.9f, 0.9f, 1.0f);

    auto& tab = e->AddComponent<BrevantGBattleHandler>();
    tab.m_tab = Tab::Battle;
    tab.m_rectTM = &rect;
    tab.m_currMapNode = &card;
    // The label made with the button, whose "FIGHT" UpdateStatus overwrites while the world is
    // locked.
    tab.m_statusText = BrevantGUiKit::ButtonText(battle);
    tab.m_battleButton = &battle;
    tab.m_prevMapButton = &prev;
    tab.m_nextMapButton = &next;
    tab.m_chestNodes = std::move(chestNodes);
    return tab;
}

} // namespace Brevant
