#pragma once
// The effect player on a shape's visual part: short scale, position and rotation effects run as
// step sequences on real frame time. The board plays the merge pop; the rest are offered.
#include <glm/glm.hpp>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace Brevant {

class BrevantGirdShape;

class BrevantGShapeAnimHelper : public eng::Component {
public:
    /// Smallest scale while popping in.
    static constexpr float MIN_SCALE = 0.001f;
    /// Seconds of the selection growth.
    static constexpr float SELECT_TIME = 0.2f;

    eng::Ref<BrevantGirdShape> m_owned;
    bool m_isInMotion = false;

    bool IsInMotion() const { return m_isInMotion; }
    void SetOwned(BrevantGirdShape* t);

    /// Wobble pop after a merge: settles to scale 1 within a second.
    void MergeEffect();
    void InitEffect();
    void StartEffect();
    void MaginStartEffect();
    void SelectEffect();
    void DropEffect(float delay);
    void Swap(BrevantGirdShape* t);
    void HideEffect();
    void ClickWrongEffect();
    void GameOver();
    void FinishEffect(float delayTimer);
    void FinishEffect2(float delayTimer);

private:
    eng::Sequence MergeSeq();
    eng::Sequence InitSeq();
    eng::Sequence StartSeq();
    eng::Sequence MaginStartSeq();
    eng::Sequence SelectSeq();
    eng::Sequence DropSeq(float delay);
    eng::Sequence SwapSeq(glm::vec3 from);
    eng::Sequence HideSeq();
    eng::Sequence WrongSeq(float delay);
    eng::Sequence FinishSeq(float delay);
    eng::Sequence Finish2Seq(float delay);
    void SetUniformScale(float s);
    void SetRotationZ(float degrees);
};

} // namespace Brevant
