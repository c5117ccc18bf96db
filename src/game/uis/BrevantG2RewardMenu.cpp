#include "game/uis/BrevantG2RewardMenu.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/BrevantTAVIKAudioManager.h"
#include "framework/ui/BrevantTAVIKRadiusRaycaster.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/battle/BrevantGGameplayResources.h"
#include "game/uis/BrevantG2MovOnEnable.h"
#include "game/uis/BrevantGMenuFrame.h"
#include "game/uis/BrevantGRewardListHelper.h"
#include "game/uis/BrevantGRewardNode.h"
#include "game/uis/BrevantGTopBarHandler.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {
namespace {

using Audio = TAVIK::BrevantTAVIKAudioManager;

constexpr int kSortingOrder = 40;
constexpr float kNodeSlot = 96.0f;
// The widest the row of rewards may be drawn.
constexpr float kRowWidth = 430.0f;
// Buttons wait below the screen until their delay has run out, then slide up.
constexpr glm::vec3 kButtonOut{0.0f, -700.0f, 0.0f};
constexpr float kButtonSlide = 0.4f;

glm::vec2 ScreenPoint(const eng::Entity& e) {
    const eng::RectTransform* rt = e.GetComponent<eng::RectTransform>();
    const eng::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    const glm::vec3 world = e.GetTransform().Position();
    return canvas ? glm::vec2(canvas->ToScreen(world)) : glm::vec2(world);
}

BrevantG2MovOnEnable& SlideIn(eng::Button& button) {
    auto& mover = button.GetEntity().AddComponent<BrevantG2MovOnEnable>();
    mover.m_offsetOut = kButtonOut;
    mover.m_speedFactor = kButtonSlide;
    button.GetEntity().SetActive(false);
    return mover;
}

} // namespace

void BrevantG2RewardMenu::Awake() {
    BrevantTAVIKPage::Awake();
    // Items are credited as they land, not when they are sent.
    if (BrevantGTopBarHandler* bar = m_topBarHandler.Get()) bar->SetCallBack(&BrevantGMenuFrame::Credit);
}

bool BrevantG2RewardMenu::ShowReward(const std::vector<int>& amounts, bool showx2) {
    if (amounts.empty()) return false;
    if (m_claiming) CutClaimShort();
    const BrevantGRewardListHelper::Placement placement = BrevantGRewardListHelper::PlaceRewards(
        m_nodes, amounts, BrevantGMenuFrame::Catalogs(m_rsManager.Get()), NODE_SPACING, 0.0f);
    for (const auto& [currency, amount] : placement.unplaced) {
        // Never lose a reward for want of a line: it is paid at once instead.
        eng::Log::Warning("[RewardMenu] No node left for currency " +
                          std::to_string(static_cast<int>(currency)) + "; paid directly");
        OnCurrencyAdded(amount, currency);
    }
    if (placement.shown.empty()) return false;

    FitRow(placement.shown.size());
    SetClaimButtons(false);
    Enable(true);

    BrevantG2MovOnEnable* claim = m_claimButton.Get();
    BrevantG2MovOnEnable* claimx2 = m_claimx2Button.Get();
    if (claimx2) claimx2->m_delayTimer = CLAIM_DELAY;
    if (claim) claim->m_delayTimer = showx2 ? CLAIM_DELAY_AFTER_X2 : CLAIM_DELAY;
    // With the doubling offer it slides in first and the plain claim follows 1.3 s later.
    if (showx2 && claimx2) claimx2->GetEntity().SetActive(true);
    if (claim) claim->GetEntity().SetActive(true);
    return true;
}

void BrevantG2RewardMenu::Update() {
    BrevantTAVIKPage::Update();
    if (!IsEnabled()) return;
    eng::CanvasGroup* group = m_canvasGroup.Get();
    TAVIK::BrevantTAVIKRadiusRaycaster* raycaster = m_raycaster.Get();
    const bool hide = ShouldHide();
    const float alpha = hide ? 0.0f : 1.0f;
    if (group && group->alpha != alpha) group->alpha = alpha;
    if (raycaster && raycaster->Enabled() == hide) {
        if (hide)
            DisableRaycaster();
        else
            EnableRaycaster();
    }
    if (group && group->interactable == hide) group->interactable = !hide;

    if (BrevantG2MovOnEnable* x2 = m_claimx2Button.Get())
        if (eng::Button* button = x2->GetComponent<eng::Button>())
            BrevantGMenuFrame::SetOffered(*button, BrevantGMenuFrame::VideoReady());
}

void BrevantG2RewardMenu::FitRow(std::size_t shown) {
    // The row keeps its spacing; a long one is drawn smaller so it stays inside the panel.
    const BrevantGRewardNode* first = m_nodes.empty() ? nullptr : m_nodes.front().Get();
    eng::Entity* row = first ? first->GetEntity().Parent() : nullptr;
    if (!row || shown == 0) return;
    const float width = NODE_SPACING * static_cast<float>(shown - 1) + kNodeSlot;
    const float scale = std::min(1.0f, kRowWidth / width);
    row->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

bool BrevantG2RewardMenu::ShouldHide() const {
    for (const auto& ref : m_list)
        if (const TAVIK::BrevantTAVIKPage* page = ref.Get(); page && page->IsEnabled()) return true;
    return false;
}

bool BrevantG2RewardMenu::TopBarCollecting() const {
    const BrevantGTopBarHandler* bar = m_topBarHandler.Get();
    return bar && bar->IsCollecting();
}

void BrevantG2RewardMenu::OnButtonClicked(eng::Button* button) {
    // Not even a click sound while hidden or while earlier items are still in the air.
    if (ShouldHide() || TopBarCollecting() || m_claiming) return;
    BrevantTAVIKPage::OnButtonClicked(button);
    if (IsName(button, "CollectButton")) {
        StartClaim(-1.0f);
    } else if (IsName(button, "CollectAdButton")) {
        eng::Ref<BrevantG2RewardMenu> self(this);
        BrevantGMenuFrame::ShowVideo([self](int pos, bool success) {
            if (BrevantG2RewardMenu* menu = self.Get()) menu->OnVideoRewardCallback(pos, success);
        });
    }
}

void BrevantG2RewardMenu::OnVideoRewardCallback(int, bool success) {
    // A failed or skipped video leaves both claim buttons up, so the plain claim stays open.
    if (!success || m_claiming) return;
    for (const auto& ref : m_nodes)
        if (BrevantGRewardNode* node = ref.Get()) node->MultipleAmount(2);
    StartClaim(VIDEO_CLAIM_DELAY);
}

void BrevantG2RewardMenu::OnCurrencyAdded(int number, Currency currency) {
    BrevantGMenuFrame::Credit(number, currency);
}

void BrevantG2RewardMenu::StartClaim(float delayTimer) {
    m_claiming = true;
    m_sent = false;
    StartSequence(ClaimSequence(delayTimer));
}

void BrevantG2RewardMenu::CutClaimShort() {
    // Opened again mid-claim: items already sent still land and are credited; amounts not yet
    // sent are paid now, so the new opening cannot wipe them.
    StopAllSequences();
    if (!m_sent)
        for (const auto& ref : m_nodes)
            if (BrevantGRewardNode* node = ref.Get(); node && node->IsShown() && node->GetAmount() > 0)
                OnCurrencyAdded(node->GetAmount(), node->m_currency);
    m_claiming = false;
}

void BrevantG2RewardMenu::SetClaimButtons(bool shown) {
    for (BrevantG2MovOnEnable* mover : {m_claimButton.Get(), m_claimx2Button.Get()})
        if (mover) mover->GetEntity().SetActive(shown);
}

eng::Sequence BrevantG2RewardMenu::ClaimSequence(float delayTimer) {
    SetClaimButtons(false);
    if (delayTimer > 0.0f) co_await eng::Seconds(delayTimer);

    Audio::PlayBigCoin(5);
    m_sent = true;
    for (const auto& ref : m_nodes) {
        BrevantGRewardNode* node = ref.Get();
        if (!node || !node->IsShown() || node->GetAmount() <= 0) continue;
        BrevantGTopBarHandler* bar = m_topBarHandler.Get();
        BrevantGCollectObjEntity* target = bar ? bar->GetCollectHandler(node->m_currency) : nullptr;
        if (target) {
            target->AddObjs(node->GetAmount(), ScreenPoint(node->GetEntity()), FLY_SCALE);
        } else {
            // No counter to fly to: credit it here rather than lose it.
            OnCurrencyAdded(node->GetAmount(), node->m_currency);
        }
    }

    co_await eng::WaitWhile([this] { return TopBarCollecting(); });
    co_await eng::Seconds(CLOSE_DELAY);
    m_claiming = false;
    Enable(false);
}

BrevantG2RewardMenu& BrevantG2RewardMenu::Build(eng::Entity& registry) {
    BrevantGMenuArt::RegisterAll();
    eng::Entity& root = BrevantGUiKit::PageRoot(registry, "RewardMenu", kSortingOrder);
    eng::Entity& panel = BrevantGMenuFrame::Dialog(root, "Rewards", {460.0f, 470.0f}, {0.0f, 30.0f});

    BrevantGUiKit::Label(panel, "Subtitle", {0.0f, 165.0f}, {400.0f, 40.0f}, 24,
                         "Well fought! You earned:", BrevantGUiKit::INK);
    BrevantGUiKit::Picture(panel, "Rays", BrevantGMenuArt::RAYS, {0.0f, 40.0f}, {300.0f, 300.0f});
    eng::Entity& row = BrevantGUiKit::Node(panel, "Rewards", {0.0f, 50.0f}, {NODE_SPACING * 5.0f, kNodeSlot});

    eng::Button& x2 =
        BrevantGMenuFrame::VideoButton(panel, "CollectAdButton", {0.0f, -85.0f}, {300.0f, 84.0f}, "Claim x2");
    eng::Button& claim = BrevantGUiKit::Button(panel, "CollectButton", "UI/ButtonBlue", {0.0f, -180.0f},
                                               {220.0f, 70.0f}, "Claim");

    // The top bar goes last so the flying items pass over the panel.
    BrevantGTopBarHandler& bar = BrevantGTopBarHandler::Build(
        // The HUD's bars first, in its order, so this bar covers the HUD's exactly.
        root, {Currency::Coin, Currency::Diamond, Currency::Star, Currency::Skill, Currency::CharSkin},
        false);

    auto& menu = root.AddComponent<BrevantG2RewardMenu>();
    for (int i = 0; i < static_cast<int>(Currency::Count); ++i)
        menu.m_nodes.emplace_back(
            &BrevantGRewardNode::Build(row, "RewardNode" + std::to_string(i), kNodeSlot));
    menu.m_claimx2Button = &SlideIn(x2);
    menu.m_claimButton = &SlideIn(claim);
    menu.m_topBarHandler = &bar;
    root.SetActive(true);
    return menu;
}

} // namespace Brevant
