#pragma once
// A current and a full amount: the health and the shield of castles and units.

namespace Brevant {

class BrevantGAmountDesc {
public:
    /// The current amount.
    float m_amount = 0.0f;
    /// The full amount; -1 until one is set.
    float m_orgAmount = -1.0f;

    BrevantGAmountDesc() = default;
    /// A preset current amount, no full amount yet.
    explicit BrevantGAmountDesc(float amount) : m_amount(amount) {}

    /// A positive `overrideAmount` becomes the current amount; then the current amount is full.
    void ResetMe(float overrideAmount);
    /// Current and full amount become the current amount times `factor`.
    void ResetMeWithBoost(float factor);
    /// Back to the full amount.
    void ResetAmount();
    /// The full amount (the current one becomes it first while none is set).
    float GetOrgAmount();
    /// Sets the current amount, and the full amount too when `reset`.
    void SetAmount(float value, bool reset);
    float GetAmount() const { return m_amount; }
    /// Current over full amount, clamped to [0, 1] (1 for any amount left while no full one).
    float GetAmountPercentage() const;
    /// 0 when empty, else the amount rounded up (0.2 shows as 1).
    int GetDisplayAmount() const;
    /// Lowers the amount, never below 0; true when it is now empty.
    bool ReduceAmount(float a);
    /// Adds without a cap (shield cards); true when the result is empty.
    bool AddAmount(float a);
    /// Adds, capped at the full amount (health cards).
    void ExcuateCard(float a);
    /// Absorbs as much of `damage` as the amount holds and lowers both; true when it absorbed
    /// anything.
    bool ShieldProtect(float& damage);
    /// The amount is 0 or less.
    bool IsOutOfAmount() const { return m_amount <= 0.0f; }
};

} // namespace Brevant
