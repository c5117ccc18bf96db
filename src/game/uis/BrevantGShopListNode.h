#pragma once
// One row of the shop: a group's title over its pack cards, in the group's order. Whenever it is
// shown it takes its parent's width once the frame's layout has settled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/progress/BrevantGShopItemResources.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantGShopItemNode;

class BrevantGShopListNode : public eng::Component {
public:
    using Type = ShopGroupType;

    /// The kind this row was authored for (not read: rows take the groups in order).
    Type m_shopType = Type::Invalid;
    eng::Ref<eng::RectTransform> m_rectTM;
    eng::Ref<eng::Text> m_shopTitleText;
    const ShopGroupDesc* m_groupDesc = nullptr;
    std::vector<eng::Ref<BrevantGShopItemNode>> m_items;

    /// Fills the row with the group; true when a group was given.
    virtual bool SetShopDesc(const ShopGroupDesc* group);

protected:
    void OnEnable() override;

private:
    eng::Sequence FitWidthAtEndOfFrame();
};

} // namespace Brevant
