#pragma once
// One pack card of the shop: the pack's picture, what it gives and its diamond price, over the
// buy button (named "ShopItemBuyButton", a child of the card).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Text;
} // namespace eng

namespace Brevant {

class ShopGroupDesc;
struct ShopItemDesc;

class BrevantGShopItemNode : public eng::Component {
public:
    static constexpr const char* BUY_BUTTON_NAME = "ShopItemBuyButton";
    /// The notice of a pack the diamonds do not reach ({0} the diamond symbol).
    static constexpr const char* NOT_ENOUGH_TEXT = "Not Enough {0}";

    /// Position of its pack in the group.
    int m_index = -1;
    eng::Ref<eng::Image> m_icon;
    eng::Ref<eng::Text> m_amountText;
    eng::Ref<eng::Text> m_priceText;
    const ShopGroupDesc* m_groupDesc = nullptr;
    const ShopItemDesc* m_itemDesc = nullptr;

    /// Shows pack `index` of `group`.
    void SetUp(int index, const ShopGroupDesc* group);
    /// Exchanges the diamonds for the pack; when they do not reach, the notice says so and
    /// nothing changes.
    bool Buy();
};

} // namespace Brevant
