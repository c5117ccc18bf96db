#pragma once
// Lays a home panel's blocks out for the shape of its rectangle: stacked in one column on a tall
// screen, side by side on a wide one, the whole content scaled to the largest size that fits.
// A landscape window so gets readable prices instead of a tall column shrunk to its height.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}

namespace Brevant {

class BrevantGWideLayout : public eng::Component {
public:
    /// Largest scale the content takes in the side-by-side arrangement.
    static constexpr float MAX_WIDE_SCALE = 1.6f;

    /// One block and where it sits (from the content's centre) in each arrangement.
    struct Place {
        eng::Ref<eng::RectTransform> rect;
        glm::vec2 tall{0.0f};
        glm::vec2 wide{0.0f};
    };

    /// The rectangle whose shape decides (the panel's).
    eng::Ref<eng::RectTransform> m_panel;
    /// The node holding the blocks; it is scaled.
    eng::Ref<eng::RectTransform> m_content;
    /// What each arrangement needs, in canvas units at scale 1.
    glm::vec2 m_tallSize{540.0f, 704.0f};
    glm::vec2 m_wideSize{1080.0f, 400.0f};
    std::vector<Place> m_places;

    void Add(eng::RectTransform& rect, glm::vec2 tall, glm::vec2 wide);
    /// Arranges for the panel's current size.
    void Apply();
    /// True while the blocks sit side by side.
    bool IsWide() const { return m_wide; }

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    glm::vec2 m_laidOutFor{-1.0f};
    bool m_wide = false;
};

} // namespace Brevant
