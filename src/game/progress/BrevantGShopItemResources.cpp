/*
 * Turns the shop's JSON catalog into groups of packs and sells those packs for diamonds.
 * LoadGroups drops bad groups and packs one by one with a warning, while a file that is unreadable
 * as a whole gives an empty list. One table of kinds serves both the parsing of names and the
 * later lookup of titles and currencies. The index-based group methods rely on GetItem for the
 * range check, and Buy passes through CanBuy before it moves any currency. The component fills
 * itself from the default file in Awake unless groups were put in earlier.
 */
#include "game/progress/BrevantGShopItemResources.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/progress/PriceHelper.h"

namespace Brevant {

namespace {

using Json = nlohmann::json;

struct KindRow {
    ShopGroupType type;
    const char* name; // as written in the catalog file
    const char* title;
    Currency currency;
};

// A kind needs a row here to be written by name, to have its own title and to be sold. Without a
// row it can still be loaded by number, but it shows as "Shop" and Buy refuses it.
constexpr KindRow kKinds[] = {
    {ShopGroupType::Coin, "Coin", "Gold Packs", Currency::Coin},
    {ShopGroupType::Skill, "Skill", "Skill Packs", Currency::Skill},
    {ShopGroupType::Char, "Char", "Material Packs", Currency::CharSkin},
    {ShopGroupType::Star, "Star", "Star Packs", Currency::Star},
};

const KindRow* FindKind(ShopGroupType type) {
    for (const KindRow& row : kKinds)
        if (row.type == type) return &row;
    return nullptr;
}

// A kind is written by name ("Coin") or as its number (0 marks a group the shop skips).
std::optional<ShopGroupType> ParseKind(const Json& value) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (const KindRow& row : kKinds)
            if (name == row.name) return row.type;
        // Names match exactly, including case, so "coin" is unknown.
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        // The range is checked on the 64-bit value, because narrowing first could turn a huge
        // number into a valid kind.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        // Numbers without a table row pass too, so the group is kept and its kind survives for the
        // caller to judge.
        return static_cast<ShopGroupType>(static_cast<int>(number));
    }
    return std::nullopt;
}

// On failure `problem` receives the middle of a sentence that LoadGroups completes, as in "pack 2
// of group 0 in shop.json needs a price, skipping it". Keep new texts in that form.
std::optional<ShopItemDesc> ParseItem(const Json& value, std::string& problem) {
    if (!value.is_object()) {
        problem = "is not an object";
        return std::nullopt;
    }
    ShopItemDesc item;
    // The icon is optional: a pack without one keeps an empty name, but one of the wrong type
    // rejects the pack.
    if (auto icon = value.find("icon"); icon != value.end()) {
        if (!icon->is_string()) {
            problem = "has an icon that is not text";
            return std::nullopt;
        }
        item.m_icon = icon->get<std::string>();
    }
    // The type test comes first because the reads after it expect an integer. A value written as
    // 3.0 counts as a fraction in the JSON library and is refused, while 0 is accepted.
    const auto amount = value.find("amount");
    if (amount == value.end() || !amount->is_number_integer() || amount->get<std::int64_t>() < 0 ||
        amount->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        problem = "needs a whole, non-negative amount";
        return std::nullopt;
    }
    item.m_amount = static_cast<int>(amount->get<std::int64_t>());
    const auto price = value.find("price");
    if (price == value.end() || !price->is_number()) {
        problem = "needs a price";
        return std::nullopt;
    }
    const double priceValue = price->get<double>();
    // The price must fit a float before the cast below, since converting a double beyond the float
    // range is undefined.
    if (!std::isfinite(priceValue) || priceValue < 0.0 ||
        priceValue > static_cast<double>(std::numeric_limits<float>::max())) {
        problem = "needs a finite, non-negative price";
        return std::nullopt;
    }
    item.m_price = static_cast<float>(priceValue);
    return item;
}

} // namespace

// ---- ShopGroupDesc ------------------------------------------------------------------------

std::string ShopGroupDesc::GetTitle() const {
    const KindRow* row = FindKind(m_type);
    return row != nullptr ? row->title : "Shop";
}

Currency ShopGroupDesc::GetCurrency() const {
    const KindRow* row = FindKind(m_type);
    return row != nullptr ? row->currency : Currency::Invalid;
}

const ShopItemDesc* ShopGroupDesc::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        // The text, icon and purchase methods all come through here, so a bad index logs this
        // warning whichever of them was asked.
        eng::Log::Warning(eng::Format("Shop: group \"{0}\" has no pack {1}", GetTitle(), index));
        return nullptr;
    }
    return &m_items[static_cast<std::size_t>(index)];
}

std::string ShopGroupDesc::GetIcon(int index) const {
    const ShopItemDesc* item = GetItem(index);
    return item != nullptr ? item->m_icon : std::string();
}

std::string ShopGroupDesc::GetAmountText(int index) const {
    const ShopItemDesc* item = GetItem(index);
    if (item == nullptr) return {};
    return eng::Format("{0} {1}", item->m_amount, PriceHelper::Sym(GetCurrency()));
}

std::string ShopGroupDesc::GetPriceText(int index) const {
    const ShopItemDesc* item = GetItem(index);
    if (item == nullptr) return {};
    return eng::Format("{0} {1}", PriceHelper::Sym(Currency::Diamond), item->m_price);
}

bool ShopGroupDesc::CanBuy(int index) const {
    const ShopItemDesc* item = GetItem(index);
    if (item == nullptr) return false;
    // An exact match is enough: 20 diamonds held buy a pack priced 20.
    return item->m_price <= BrevantGPlayerAmountManager::GetGameCurrency(Currency::Diamond, 0);
}

bool ShopGroupDesc::Buy(int index) const {
    // Covers both a bad index and too few diamonds, before anything has changed.
    if (!CanBuy(index)) return false;
    const Currency given = GetCurrency();
    if (given == Currency::Invalid) {
        // Taking diamonds for a pack that credits nothing would only lose them.
        eng::Log::Warning(
            eng::Format("Shop: group kind {0} gives no currency, not selling it", static_cast<int>(m_type)));
        return false;
    }
    // CanBuy has already turned away an index outside the group, so the direct access stays in
    // range.
    const ShopItemDesc& item = m_items[static_cast<std::size_t>(index)];
    // The price always leaves in diamonds and the amount arrives in the group's currency: a pack
    // of 500 coins for 20 takes 20 diamonds and adds 500 coins.
    BrevantGPlayerAmountManager::RemoveGameCurrency(item.m_price, Currency::Diamond, 0);
    BrevantGPlayerAmountManager::AddGameCurrency(static_cast<float>(item.m_amount), given, 0);
    return true;
}

// ---- BrevantGShopItemResources ------------------------------------------------------------

std::filesystem::path BrevantGShopItemResources::DefaultPath() {
    return std::filesystem::path(BASTION_CONTENT_DIR) / "shop.json";
}

std::vector<ShopGroupDesc> BrevantGShopItemResources::LoadGroups(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        eng::Log::Error(
            eng::Format("Shop: cannot open the catalog {0}; the shop stays empty", path.string()));
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    // With exceptions off, a syntax error comes back as a discarded value, which the next check
    // turns into an empty shop.
    const Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        eng::Log::Error(
            eng::Format("Shop: the catalog {0} is not valid JSON; the shop stays empty", path.string()));
        return {};
    }
    // A root that is not an object takes the end iterator, so it ends in the same error as a
    // missing list.
    const auto groupsIt = root.is_object() ? root.find("groups") : root.end();
    if (!root.is_object() || groupsIt == root.end() || !groupsIt->is_array()) {
        eng::Log::Error(
            eng::Format("Shop: the catalog {0} has no \"groups\" list; the shop stays "
                        "empty",
                        path.string()));
        return {};
    }

    std::vector<ShopGroupDesc> groups;
    int groupNumber = 0;
    for (const Json& groupJson : *groupsIt) {
        // The number advances before any skip, so the log names the group's place in the file,
        // counted from 0.
        const int g = groupNumber++;
        if (!groupJson.is_object()) {
            eng::Log::Warning(
                eng::Format("Shop: group {0} in {1} is not an object, skipping it", g, path.string()));
            continue;
        }
        const auto typeIt = groupJson.find("type");
        const std::optional<ShopGroupType> type =
            typeIt != groupJson.end() ? ParseKind(*typeIt) : std::nullopt;
        if (!type) {
            eng::Log::Warning(
                eng::Format("Shop: group {0} in {1} has no known type, skipping it", g, path.string()));
            continue;
        }
        ShopGroupDesc group;
        group.m_type = *type;
        const auto itemsIt = groupJson.find("items");
        // Items of the wrong type cost the group its packs but not its place: it is still added,
        // empty. A group with no items entry is added the same way, without a warning.
        if (itemsIt != groupJson.end() && !itemsIt->is_array()) {
            eng::Log::Warning(
                eng::Format("Shop: group {0} in {1} has items that are not a list", g, path.string()));
        } else if (itemsIt != groupJson.end()) {
            int itemNumber = 0;
            for (const Json& itemJson : *itemsIt) {
                const int i = itemNumber++;
                std::string problem;
                if (std::optional<ShopItemDesc> item = ParseItem(itemJson, problem)) {
                    // Only good packs take up an index. If the second of three is skipped, the
                    // third becomes index 1 in the group, although the log counts it as pack 2.
                    group.m_items.push_back(std::move(*item));
                } else {
                    eng::Log::Warning(
                        eng::Format("Shop: pack {0} of group {1} in {2} {3}, "
                                    "skipping it",
                                    i, g, path.string(), problem));
                }
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

bool BrevantGShopItemResources::LoadFromFile(const std::filesystem::path& path) {
    // The old groups go even when the file fails, leaving an empty list.
    m_groups = LoadGroups(path);
    // Set on failure as well, so a later Awake does not replace the result with the default
    // catalog.
    m_loaded = true;
    return !m_groups.empty();
}

void BrevantGShopItemResources::SetGroups(std::vector<ShopGroupDesc> groups) {
    m_groups = std::move(groups);
    m_loaded = true;
}

// The pointer refers into m_groups and is no longer valid once LoadFromFile or SetGroups replaces
// them.
const ShopGroupDesc* BrevantGShopItemResources::GetShopGroupDesc(ShopGroupType type) const {
    for (const ShopGroupDesc& group : m_groups)
        if (group.m_type == type) return &group;
    return nullptr;
}

void BrevantGShopItemResources::Awake() {
    if (!m_loaded) LoadFromFile(DefaultPath());
}

} // namespace Brevant
