#pragma once
// A tab button of the home screen's bottom bar: a tile with the tab's icon and name that rises,
// grows and takes the selected colour while its tab is the selected one, a locked look for a tab
// that is not open yet, and the can-buy dot. Which tab is selected is shared by all buttons.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "game/uis/BrevantGTab.h"

namespace eng {
class Button;
class Entity;
class Image;
struct Sprite;
} // namespace eng

namespace Brevant {

class BrevantGUpgradeNotifi;

class BrevantGTabButton : public BrevantGTab {
public:
    /// Share of the selected look gained or lost per second.
    static constexpr float TRANSITION_SPEED = 5.0f;
    /// How far the selected tile rises and how much it grows.
    static constexpr float SELECT_RAISE = 20.0f;
    static constexpr float SELECT_GROW = 0.15f;
    /// Entity names end so: "BattleHomeTabButton".
    static constexpr const char* NAME_SUFFIX = "HomeTabButton";

    eng::Ref<eng::Button> m_button;
    eng::Ref<eng::Image> m_frame;
    eng::Ref<eng::Image> m_icon;
    glm::vec4 m_normalCol{0.50f, 0.64f, 0.95f, 1.0f};
    glm::vec4 m_selectCol{1.0f, 0.80f, 0.32f, 1.0f};
    /// 0..1: how far the button is in its selected look.
    float m_transitionFactor = 0.0f;
    bool m_isLocked = false;
    /// The icon a locked tab shows instead of its own.
    const eng::Sprite* m_lockedIcon = nullptr;
    /// A locked tab's tile is drawn grey.
    bool m_grayMat = true;
    /// The tile shown while selected.
    const eng::Sprite* m_selectFrameSpr = nullptr;
    eng::Ref<BrevantGUpgradeNotifi> m_notifi;

    /// The selected tab, shared by every button; Invalid until the home screen first opens.
    static inline Tab selectTab = Tab::Invalid;

    /// Makes this button's tab the selected one.
    void SetSelect() { selectTab = m_tab; }
    bool IsSelected() const { return m_tab == selectTab; }
    /// Width of its rectangle.
    void SetXSize(float width);
    /// Horizontal anchored position.
    void SetXPos(float x);
    /// The locked look, or the plain one.
    void UpdateStatus() override;

    /// Builds the button for `tab` on the bar (its cell `height` high; the home menu sets widths
    /// and positions), named "<Tab>HomeTabButton".
    static BrevantGTabButton& Build(eng::Entity& bar, Tab tab, bool locked, float height);

protected:
    void Awake() override;
    void Update() override;

private:
    static const eng::StaticReset s_reset;
};

} // namespace Brevant
