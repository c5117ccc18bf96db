#pragma once
// The built-in player's shopping at Home: after each battle it buys, again and again up to a few
// purchases, the cheapest upgrade it can afford with coins (unit unlock, food production, base
// health) and the cheapest unit card level it can afford with diamonds, tapping its way there on
// the Dungeon tab like a player; then it goes back to the Battle tab so the player fights on.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Entity;
}

namespace Brevant {
class BrevantGHomeMenu;
}

namespace bastion {

class AutoplaySpender {
public:
    /// Taps an entity's centre; false when it is not on screen.
    using Tap = std::function<bool(const eng::Entity& entity, const std::string& what)>;

    /// Purchases one visit makes at most, and taps it may take at most (a refused tap can never
    /// hold the player at Home).
    static constexpr int MAX_PURCHASES_PER_VISIT = 10;
    static constexpr int MAX_TAPS_PER_VISIT = 64;

    /// One purchase the spender means to make.
    struct Offer {
        enum class Kind { UnlockUnit, Food, Health, Card };
        Kind kind = Kind::Food;
        /// Unit id (UnlockUnit, Card) and card axis (Card).
        int id = 0;
        int axis = 0;
        int price = 0;
    };

    /// At Home after `battles` battles: one tap towards this visit's purchases, or back to the
    /// Battle tab once they are done. True when it tapped; false when the player may go on.
    bool Step(long long battles, const Tap& tap);

    /// The cheapest affordable coin offer and the cheapest affordable diamond offer, in that order.
    static std::vector<Offer> Plan();

    /// Buy taps made so far.
    long long Purchases() const { return m_purchases; }

private:
    /// One tap towards the first planned offer; false when that offer was dropped without a tap.
    bool Advance(const Brevant::BrevantGHomeMenu& home, const Tap& tap);

    long long m_visit = -1;
    std::vector<Offer> m_plan;
    int m_taps = 0;
    int m_visitPurchases = 0;
    /// A purchase was tapped: plan again from the store on the next step.
    bool m_replan = false;
    long long m_purchases = 0;
};

} // namespace bastion
