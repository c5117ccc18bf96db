#pragma once
// The shop's authored catalog: groups of packs, each pack giving an amount of one currency for a
// price in diamonds. The content comes from content/shop.json.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

/// Kind of a pack group; 0 is a kind the shop does not show. The shop's list rows alias it.
enum class ShopGroupType : int { Invalid = -1, Coin = 1, Skill = 2, Char = 3, Star = 4, Count = 5 };

/// One pack: `m_amount` of its group's currency for `m_price` diamonds.
struct ShopItemDesc {
    std::string m_icon; ///< Sprite name of the pack's picture.
    int m_amount = 0;
    float m_price = 0.0f;
};

/// A group of packs of one kind, in display order.
class ShopGroupDesc {
public:
    ShopGroupType m_type = ShopGroupType::Invalid;
    std::vector<ShopItemDesc> m_items;

    /// The group's title ("Shop" for a kind outside the table).
    std::string GetTitle() const;
    /// The currency the group's packs give (Invalid for a kind outside the table).
    Currency GetCurrency() const;
    /// The pack at index, or null.
    const ShopItemDesc* GetItem(int index) const;
    /// The pack's icon; empty for an index outside the group.
    std::string GetIcon(int index) const;
    /// "amount symbol"; empty for an index outside the group.
    std::string GetAmountText(int index) const;
    /// "diamond-symbol price"; empty for an index outside the group.
    std::string GetPriceText(int index) const;
    /// True when the player's diamonds reach the pack's price.
    bool CanBuy(int index) const;
    /// Exchanges the price in diamonds for the pack; false (nothing changes) when it cannot be
    /// paid.
    bool Buy(int index) const;
};

class BrevantGShopItemResources : public eng::Component {
public:
    /// The catalog the game ships with.
    static std::filesystem::path DefaultPath();
    /// Reads a catalog file; a missing or malformed file logs and gives no groups.
    static std::vector<ShopGroupDesc> LoadGroups(const std::filesystem::path& path);

    /// Replaces the groups with those of a file; false when it gave no group.
    bool LoadFromFile(const std::filesystem::path& path);
    /// Replaces the groups.
    void SetGroups(std::vector<ShopGroupDesc> groups);
    /// Every group, in display order.
    const std::vector<ShopGroupDesc>& Groups() const { return m_groups; }
    /// The first group of that kind, or null.
    const ShopGroupDesc* GetShopGroupDesc(ShopGroupType type) const;

protected:
    /// Loads the shipped catalog unless one was given before.
    void Awake() override;

private:
    std::vector<ShopGroupDesc> m_groups;
    bool m_loaded = false;
};

} // namespace Brevant
