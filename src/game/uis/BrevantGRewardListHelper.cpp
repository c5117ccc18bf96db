/*
 * Deals a list of currency amounts out to a row of reward nodes and centres the ones in use. Both
 * ShowReward overloads go through Fill, which runs the static PlaceRewards on the row's own nodes;
 * the overload with the extra int also resizes the holder. Amounts are stored in the nodes alone:
 * the getters read them back from there, so they report what was placed, not what was asked for.
 */
#include "game/uis/BrevantGRewardListHelper.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/BrevantGMenuArt.h"
#include "game/uis/BrevantGRewardNode.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {
namespace {

constexpr float kNodeSize = 50.0f;
constexpr float kHolderHeight = 90.0f;

} // namespace

BrevantGRewardListHelper::Placement BrevantGRewardListHelper::PlaceRewards(
    const std::vector<eng::Ref<BrevantGRewardNode>>& nodes, const std::vector<int>& amounts,
    const BrevantGGameplayResources* resources, float spacing, std::optional<float> y) {
    Placement placement;
    // Clearing first means a shorter new list leaves no old reward behind. It also switches a
    // reused node off before it comes on again, which lets its slide play anew.
    for (const auto& ref : nodes)
        if (BrevantGRewardNode* node = ref.Get()) node->SetReward(0, Currency::Invalid, resources);
    std::size_t next = 0;
    // Both bounds matter: a short list simply ends early, and entries past the last currency are
    // ignored instead of being cast to a Currency out of range.
    for (std::size_t c = 0; c < amounts.size() && c < static_cast<std::size_t>(Currency::Count); ++c) {
        if (amounts[c] <= 0) continue;
        while (next < nodes.size() && !nodes[next]) ++next;
        if (next >= nodes.size()) {
            placement.unplaced.emplace_back(static_cast<Currency>(c), amounts[c]);
            continue;
        }
        BrevantGRewardNode* node = nodes[next++].Get();
        node->SetReward(amounts[c], static_cast<Currency>(c), resources);
        placement.shown.push_back(node);
    }
    const float n = static_cast<float>(placement.shown.size());
    for (std::size_t i = 0; i < placement.shown.size(); ++i) {
        if (eng::RectTransform* rt = placement.shown[i]->GetComponent<eng::RectTransform>()) {
            // Offsets are symmetrical around zero. With spacing 60, three nodes land at -60, 0 and
            // 60, two at -30 and 30, and a single one at 0.
            const float x = spacing * static_cast<float>(i) - spacing * (n - 1.0f) * 0.5f;
            rt->SetAnchoredPosition({x, y.value_or(rt->AnchoredPosition().y)});
        }
    }
    return placement;
}

int BrevantGRewardListHelper::Fill(const std::vector<int>& amounts,
                                   const BrevantGGameplayResources* resources) {
    // Returning before PlaceRewards leaves the row as it was. A list of zeros does get there,
    // hides the nodes and gives 0; ShowReward answers false to both.
    if (amounts.empty()) return -1;
    const Placement placement = PlaceRewards(m_nodes, amounts, resources, NODE_SPACING, std::nullopt);
    if (!placement.unplaced.empty())
        eng::Log::Warning("[RewardList] " + std::to_string(placement.unplaced.size()) +
                          " rewards found no node");
    return static_cast<int>(placement.shown.size());
}

bool BrevantGRewardListHelper::ShowReward(const std::vector<int>& amounts,
                                          const BrevantGGameplayResources* resources) {
    return Fill(amounts, resources) > 0;
}

bool BrevantGRewardListHelper::ShowReward(const std::vector<int>& amounts, int,
                                          const BrevantGGameplayResources* resources) {
    const int n = Fill(amounts, resources);
    if (n <= 0) return false;
    if (eng::RectTransform* holder = m_holderRect.Get()) {
        // The span between the outer centres plus the margin: three nodes give 60 * 2 + 90 = 210,
        // one gives 90. The early return above keeps n - 1 from going negative.
        const float width = NODE_SPACING * static_cast<float>(n - 1) + HOLDER_MARGIN;
        holder->SetSizeDelta({width, holder->SizeDelta().y});
    }
    return true;
}

std::vector<int> BrevantGRewardListHelper::GetRewardList() const {
    std::vector<int> list(static_cast<std::size_t>(Currency::Count), 0);
    for (std::size_t c = 0; c < list.size(); ++c) list[c] = GetRewardAmount(static_cast<Currency>(c));
    return list;
}

int BrevantGRewardListHelper::GetRewardAmount(Currency currency) const {
    for (const auto& ref : m_nodes)
        if (const BrevantGRewardNode* node = ref.Get(); node && node->m_currency == currency)
            return node->GetAmount();
    return 0;
}

bool BrevantGRewardListHelper::HaveReward() const {
    for (const auto& ref : m_nodes)
        if (const BrevantGRewardNode* node = ref.Get(); node && node->GetAmount() > 0) return true;
    return false;
}

BrevantGRewardListHelper& BrevantGRewardListHelper::Build(eng::Entity& parent, glm::vec2 pos) {
    eng::Entity& row = BrevantGUiKit::Node(parent, "RewardList", pos, {HOLDER_MARGIN, kHolderHeight});
    eng::Image& holder = BrevantGUiKit::Picture(row, "Holder", BrevantGMenuArt::HOLDER, {0.0f, -6.0f},
                                                {HOLDER_MARGIN, kHolderHeight}, true);
    auto& self = row.AddComponent<BrevantGRewardListHelper>();
    self.m_holderRect = holder.GetEntity().GetComponent<eng::RectTransform>();
    // One node per currency is enough for any list, since PlaceRewards looks at no more than
    // Currency::Count amounts.
    for (int c = 0; c < static_cast<int>(Currency::Count); ++c)
        self.m_nodes.emplace_back(
            &BrevantGRewardNode::Build(row, "RewardNode" + std::to_string(c), kNodeSize));
    return self;
}

} // namespace Brevant
