#pragma once
// The hit flash of a unit or castle: for four frames the body takes a flash tint (its colour
// property) and a flash glow (its black-tint property, added over the picture), then returns to
// white and no glow. A hit during a flash starts it over.
// The renderers have one multiplying colour, so the glow is drawn as a white silhouette of the
// body over it, tinted and faded by the black tint (black: invisible): an overlay sprite for a
// sprite body, the skeleton's own added light for a skeleton body.

#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
class SkeletonAnimation;
}

namespace Brevant {

/// Named colour values applied over a renderer's own look (the flash writes two of them).
class BrevantGMaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const glm::vec4& colour);
    /// The value of that name, or `fallback` when never set.
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    bool HasColor(std::string_view name) const;
    void Clear() { m_colours.clear(); }

private:
    std::map<std::string, glm::vec4, std::less<>> m_colours;
};

class BrevantGRendererDamageBlink : public eng::Component {
public:
    /// Tint of the body during the flash.
    glm::vec4 freezeColor{1.0f, 0.62f, 0.62f, 1.0f};
    /// Glow added over the body during the flash (black adds nothing).
    glm::vec4 freezeBlackColor{0.85f, 0.85f, 0.85f, 1.0f};
    /// Property names of the two colours.
    std::string colorProperty = "_Color";
    std::string blackTintProperty = "_Black";
    /// The values last written.
    BrevantGMaterialPropertyBlock m_propertyBlock;
    /// The body's renderer; when neither body is set, looked up at creation: a skeleton on
    /// this entity or below first, else the first sprite renderer.
    eng::Ref<eng::SpriteRenderer> m_renderer;
    /// A skeleton body; it takes the tint and the glow as its added light.
    eng::Ref<eng::SkeletonAnimation> m_skeleton;

    /// Starts (or restarts) the flash.
    void TakeDamage();
    /// True while the flash colours are on.
    bool IsFlashing() const { return m_flashing; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    eng::Sequence Flash();
    void SetColours(const glm::vec4& colour, const glm::vec4& black);
    eng::SpriteRenderer* GlowRenderer();

    eng::SequenceHandle m_flash;
    bool m_flashing = false;
    // The glow: a white silhouette of the body's picture over it, tinted by the black tint.
    eng::Ref<eng::SpriteRenderer> m_glow;
};

} // namespace Brevant
