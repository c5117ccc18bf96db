#pragma once
// A pool of one effect kind: instances of one effect template kept as children of the group and
// handed out again once they have finished. The pool grows to m_maxCount + 1 instances; past
// that, the first instance is restarted.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/common/BrevantTAVIKCombineEffect.h"
#include "framework/common/BrevantTAVIKOnValidate.h"

namespace Brevant {

class BrevantG2EffectGroup : public TAVIK::BrevantTAVIKOnValidate {
public:
    /// The effect template (its root carries a BrevantTAVIKCombineEffect); must outlive the
    /// group. Null makes every play a logged no-op.
    const eng::Prefab* m_template = nullptr;
    /// Pool size before the first instance is restarted; ≤ 0 counts as 1.
    int m_maxCount = 10;
    /// The pooled instances, children of the group.
    std::vector<eng::Ref<TAVIK::BrevantTAVIKCombineEffect>> m_effects;

    /// Plays a pooled effect at a world position (or riding on `follow`); returns it or null.
    TAVIK::BrevantTAVIKCombineEffect* PlayEffect(const glm::vec3& position, eng::Entity* follow = nullptr);
    /// Same as PlayEffect.
    TAVIK::BrevantTAVIKCombineEffect* Play(const glm::vec3& position, eng::Entity* follow = nullptr);
    /// Plays a pooled effect where it stands.
    TAVIK::BrevantTAVIKCombineEffect* PlayEffect();
    /// A new instance of the template under `parent`, outside the pool (null without template).
    TAVIK::BrevantTAVIKCombineEffect* GetEffectInstance(eng::Entity* parent);
    /// The instance the next play uses: the first idle one, else a new one while the pool holds
    /// no more than m_maxCount, else the first one.
    TAVIK::BrevantTAVIKCombineEffect* GetEffect();

    /// Makes a group entity under `parent` with a template and pool size.
    static BrevantG2EffectGroup* Create(const char* name, eng::Entity* parent,
                                        const eng::Prefab* effectTemplate, int maxCount = 10);

protected:
    void Awake() override;

private:
    TAVIK::BrevantTAVIKCombineEffect* NewInstance(eng::Entity* parent);
    void CollectEffects();
};

} // namespace Brevant
