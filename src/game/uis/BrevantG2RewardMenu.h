#pragma once
// The reward menu: lists the won currencies and lets the player claim them once, or twice by
// watching a rewarded video. Claiming flies every amount into the menu's own top bar, where it
// is credited on arrival; the menu closes once the last item has landed, which ends the wait
// of whoever opened it.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "helpers/BrevantGTypes.h"

namespace eng {
class Button;
class Entity;
} // namespace eng

namespace Brevant {

class BrevantG2MovOnEnable;
class BrevantGGameplayResources;
class BrevantGRewardNode;
class BrevantGTopBarHandler;

class BrevantG2RewardMenu : public TAVIK::BrevantTAVIKPage {
public:
    /// Gap between the centres of neighbouring reward nodes.
    static constexpr float NODE_SPACING = 120.0f;
    /// Enter delays of the claim buttons: the plain one alone, or after the doubling offer.
    static constexpr float CLAIM_DELAY = 0.2f;
    static constexpr float CLAIM_DELAY_AFTER_X2 = 1.5f;
    /// The claim starts this long after a watched video.
    static constexpr float VIDEO_CLAIM_DELAY = 0.5f;
    /// The menu closes this long after the last item landed.
    static constexpr float CLOSE_DELAY = 0.15f;
    /// Size of the flying items.
    static constexpr float FLY_SCALE = 1.2f;

    /// The catalogs, for currency icons (the battle's when empty).
    eng::Ref<BrevantGGameplayResources> m_rsManager;
    /// While any of these pages is enabled the menu hides and ignores its buttons.
    std::vector<eng::Ref<TAVIK::BrevantTAVIKPage>> m_list;
    /// One node per reward line.
    std::vector<eng::Ref<BrevantGRewardNode>> m_nodes;
    eng::Ref<BrevantGTopBarHandler> m_topBarHandler;
    /// Enter animations of the plain claim button and of the claim-twice button.
    eng::Ref<BrevantG2MovOnEnable> m_claimButton;
    eng::Ref<BrevantG2MovOnEnable> m_claimx2Button;

    /// Opens the menu with amounts indexed by Currency (0 or less: nothing of it), offering the
    /// doubled claim with `showx2`. False, and nothing opens, when no amount is positive.
    bool ShowReward(const std::vector<int>& amounts, bool showx2);
    /// The rewarded video's answer: on success every amount doubles and the claim starts.
    void OnVideoRewardCallback(int pos, bool success);
    /// Credits an item that landed in the top bar.
    void OnCurrencyAdded(int number, Currency currency);
    /// True while some page of m_list is enabled.
    virtual bool ShouldHide() const;
    /// The claim runs (items fly or are about to).
    bool IsClaiming() const { return m_claiming; }

    void OnButtonClicked(eng::Button* button) override;

    /// Builds the menu under the page registry and returns it (built inactive; it wakes with
    /// the registry).
    static BrevantG2RewardMenu& Build(eng::Entity& registry);

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Sequence ClaimSequence(float delayTimer);
    void StartClaim(float delayTimer);
    void SetClaimButtons(bool shown);
    void FitRow(std::size_t shown);
    void CutClaimShort();
    bool TopBarCollecting() const;

    bool m_claiming = false;
    /// The running claim has sent its items.
    bool m_sent = false;
};

} // namespace Brevant
