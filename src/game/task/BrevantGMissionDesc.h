#pragma once
// One daily mission: a kind of action to count, its number within the day, the amount to reach
// and the amount reached so far (which may pass the target).

#include <string>

#include "engine/json/JsonRecordDecl.h"
#include "helpers/BrevantGTypes.h"

namespace Brevant {

class BrevantGMissionDesc {
public:
    using MType = MissionType;

    // Stored fields, in stored order.
    MType m_type = MType::Invalid;
    int m_index = 0;
    int m_targetAmount = 0;
    int m_currAmount = 0;

    BrevantGMissionDesc() = default;
    BrevantGMissionDesc(MType type, int index, int targetAmount, int currAmount = 0)
        : m_type(type), m_index(index), m_targetAmount(targetAmount), m_currAmount(currAmount) {}
    BrevantGMissionDesc(const BrevantGMissionDesc&) = default;
    BrevantGMissionDesc& operator=(const BrevantGMissionDesc&) = default;
    virtual ~BrevantGMissionDesc() = default;

    /// Counts more of the action; the amount saturates instead of wrapping.
    virtual void AddAmount(int addAmount);
    /// True: a mission is counted report by report.
    virtual bool IsOneTimeUpdate() const { return true; }
    /// The amount reached so far.
    virtual float GetCurrAmount() const { return static_cast<float>(m_currAmount); }
    /// The amount to reach.
    virtual float GetDesiredAmount() const { return static_cast<float>(m_targetAmount); }
    /// "Kill enemy 3/6".
    virtual std::string GetProgressText() const;
    /// The text of this mission's kind ("Kill enemy").
    virtual std::string GetMissionText() const { return MissionText(m_type); }

    /// True once the amount reached the target.
    bool IsFinished() const { return m_currAmount >= m_targetAmount; }

    /// The text of a kind; empty for Invalid, Count and anything else.
    static const char* MissionText(MType type);

    bool operator==(const BrevantGMissionDesc& o) const {
        return m_type == o.m_type && m_index == o.m_index && m_targetAmount == o.m_targetAmount &&
               m_currAmount == o.m_currAmount;
    }
};

ENG_JSON_RECORD_DECLARE(BrevantGMissionDesc)

} // namespace Brevant
