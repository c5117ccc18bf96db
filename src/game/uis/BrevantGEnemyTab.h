#pragma once
// A unit tab of the card upgrade panel: the unit type's portrait on a tile that rises and grows
// while its unit is the selected one, grey with a lock (and untouchable) while the unit type is
// not unlocked. Which unit is selected is shared by all tabs.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

namespace eng {
class Button;
class Entity;
class Image;
class RectTransform;
struct Sprite;
} // namespace eng

namespace Brevant {

class BrevantGGameplayResources;

class BrevantGEnemyTab : public eng::Component {
public:
    /// Entity names start so: "EnemyTabButton0".
    static constexpr const char* NAME_PREFIX = "EnemyTabButton";
    /// Share of the selected look gained or lost per second, and how far it rises and grows.
    static constexpr float TRANSITION_SPEED = 5.0f;
    static constexpr float SELECT_RAISE = 20.0f;
    static constexpr float SELECT_GROW = 0.15f;

    int m_id = -1;
    eng::Ref<eng::RectTransform> m_rectTM;
    eng::Ref<eng::Button> m_button;
    eng::Ref<eng::Image> m_frame;
    eng::Ref<eng::Image> m_icon;
    glm::vec4 m_normalCol{1.0f};
    glm::vec4 m_selectCol{1.0f};
    /// 0..1: how far the tab is in its selected look.
    float m_transitionFactor = 0.0f;
    bool m_isLocked = false;
    /// The lock shown on a locked unit's tile.
    eng::Ref<eng::Entity> m_lockedIcon;
    /// A locked unit's tile and portrait are drawn grey.
    bool m_grayMat = true;
    /// The tile shown while selected.
    const eng::Sprite* m_selectedFrame = nullptr;

    /// The selected unit id, shared by every tab; -1 until the panel is set up.
    static inline int selectID = -1;

    /// Shows unit `id` (its level-0 portrait when the catalogs have it) and refreshes the lock.
    void SetEnemy(int id, const BrevantGGameplayResources* catalogs);
    /// Locked while the unit type is not unlocked: grey, lock shown, untouchable.
    void UpdateStatus();
    /// Makes its unit the selected one and draws it over its neighbours.
    void SetSelect();
    bool IsSelected() const { return m_id == selectID; }
    void SetXSize(float width);
    void SetXPos(float x);

    /// Builds the tab for unit `id` at `pos` on `parent`, a cell of `size`.
    static BrevantGEnemyTab& Build(eng::Entity& parent, int id, glm::vec2 pos, glm::vec2 size);

protected:
    void Update() override;

private:
    static const eng::StaticReset s_reset;
};

} // namespace Brevant
