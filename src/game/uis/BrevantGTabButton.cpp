/*
 * Builds a tab button and animates its tile between a resting and a selected look. Build makes a
 * transparent touch cell with the visible tile inside it, then wires the parts into the component.
 * Each Update moves one transition factor towards the selected or resting end, and colour, height
 * and scale all follow from it. The selection is shared by the tab buttons, so changing it makes
 * one tile rise while another sinks.
 */
#include "game/uis/BrevantGTabButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/MotionMath.h"
#include "game/art/BrevantGHomeArt.h"
#include "game/uis/BrevantGUiKit.h"
#include "game/uis/BrevantGUpgradeNotifi.h"

namespace Brevant {

// The selection is static and outlives any single button, so it has to be put back to no tab on a
// reset.
const eng::StaticReset BrevantGTabButton::s_reset("BrevantGTabButton", [] { selectTab = Tab::Invalid; });

void BrevantGTabButton::Awake() {
    if (BrevantGUpgradeNotifi* notifi = m_notifi.Get()) notifi->m_tab = m_tab;
}

void BrevantGTabButton::SetXSize(float width) {
    // Only the width changes; the height given to Build is kept.
    if (eng::RectTransform* rect = m_rectTM.Get()) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

void BrevantGTabButton::SetXPos(float x) {
    if (eng::RectTransform* rect = m_rectTM.Get()) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void BrevantGTabButton::UpdateStatus() {
    eng::Image* frame = m_frame.Get();
    if (m_isLocked) {
        // The lock replaces the tab's own picture only if its sprite was found, so a missing one
        // leaves the normal icon.
        if (eng::Image* icon = m_icon.Get(); icon && m_lockedIcon) icon->sprite = m_lockedIcon;
        if (frame) frame->grey = m_grayMat;
    } else if (frame) {
        frame->grey = false;
    }
}

void BrevantGTabButton::Update() {
    eng::Image* frame = m_frame.Get();
    // Scaled by frame time, so a full change takes 1 / TRANSITION_SPEED seconds at any frame rate.
    const float step = eng::Time::DeltaTime() * TRANSITION_SPEED;
    if (IsSelected()) {
        m_transitionFactor += step;
        // The sprite switches at once, while colour, position and scale ease in.
        if (frame) frame->overrideSprite = m_selectFrameSpr;
    } else {
        if (frame) frame->overrideSprite = nullptr;
        m_transitionFactor -= step;
    }
    // Without the clamp a tab selected for a long time would build up a large factor and take as
    // long to sink back. A change halfway simply runs back from the current value, without a jump.
    m_transitionFactor = std::clamp(m_transitionFactor, 0.0f, 1.0f);
    if (!frame) return;
    const float a = MotionMath::SmoothStep(m_transitionFactor);
    frame->color = m_normalCol + (m_selectCol - m_normalCol) * a;
    // The tile moves inside the cell, so the touch area stays where it is.
    if (eng::RectTransform* rect = frame->GetEntity().GetComponent<eng::RectTransform>())
        rect->SetAnchoredPosition({0.0f, SELECT_RAISE * a});
    // At factor 0 the scale is 1, at factor 1 it is 1 + SELECT_GROW.
    const float scale = 1.0f + SELECT_GROW * a;
    frame->GetTransform().SetLocalScale({scale, scale, 0.0f});
}

// ---- Layout -------------------------------------------------------------------------------------

namespace {

using Kit = BrevantGUiKit;
using Art = BrevantGHomeArt;

// The tile leaves room in its cell to rise and grow when selected.
constexpr glm::vec2 kFrameSize{86.0f, 94.0f};
constexpr float kIconSize = 60.0f;
constexpr float kDotSize = 30.0f;

} // namespace

BrevantGTabButton& BrevantGTabButton::Build(eng::Entity& bar, Tab tab, bool locked, float height) {
    // Has to come first: the pictures and the sprite lookups below go by registered names.
    Art::RegisterAll();
    const std::string name = std::string(TabName(tab)) + NAME_SUFFIX;
    // The cell starts at the origin with the tile's width; SetXPos and SetXSize can place and
    // widen it later.
    eng::Button& button = Kit::Button(bar, name, "UI/White", {0.0f, 0.0f}, {kFrameSize.x, height});
    eng::Entity& e = button.GetEntity();
    // The whole cell takes the touch; only the tile is seen.
    eng::Image& cell = *e.GetComponent<eng::Image>();
    cell.type = eng::Image::Simple;
    cell.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);

    eng::Image& frame = Kit::Picture(e, "Frame", Art::TAB_FRAME, {0.0f, 0.0f}, kFrameSize);
    eng::Entity& tile = frame.GetEntity();
    eng::Image& icon = Kit::Picture(tile, "Icon", Art::TabIcon(static_cast<int>(tab)), {0.0f, 12.0f},
                                    glm::vec2(kIconSize));
    icon.preserveAspect = true;
    eng::Text& label = Kit::Label(tile, "Label", {0.0f, -29.0f}, {kFrameSize.x - 8.0f, 24.0f}, 17, TabName(tab));
    label.bold = true;
    label.bestFit = true;
    label.bestFitMinSize = 10;
    // The cell's own image is fully transparent, so the button's feedback would not be seen on it.
    button.targetGraphic = &frame;

    // Half the tile less 10 on each axis gives an offset of (33, 37), near the upper right corner,
    // and follows kFrameSize if that changes.
    eng::Entity& notifiNode = Kit::Node(tile, "Notifi", {kFrameSize.x * 0.5f - 10.0f, kFrameSize.y * 0.5f - 10.0f},
                                        glm::vec2(kDotSize));
    eng::Image& dot = Kit::Picture(notifiNode, "Dot", Art::DOT, {0.0f, 0.0f}, glm::vec2(kDotSize));
    dot.GetEntity().SetActive(false);
    // The component sits on the node above the dot, so it stays active while the dot it controls
    // is hidden.
    auto& notifi = notifiNode.AddComponent<BrevantGUpgradeNotifi>();
    notifi.m_holder = &dot.GetEntity();

    auto& tabButton = e.AddComponent<BrevantGTabButton>();
    tabButton.m_tab = tab;
    tabButton.m_rectTM = e.GetComponent<eng::RectTransform>();
    tabButton.m_button = &button;
    tabButton.m_frame = &frame;
    tabButton.m_icon = &icon;
    // Only stored here; the lock icon and the grey frame appear with the next UpdateStatus.
    tabButton.m_isLocked = locked;
    tabButton.m_lockedIcon = eng::SpriteRegistry::Find(Art::ICON_LOCK);
    tabButton.m_selectFrameSpr = eng::SpriteRegistry::Find(Art::TAB_FRAME_SELECTED);
    tabButton.m_notifi = &notifi;
    // Gives the tile its resting colour before the first Update runs.
    frame.color = tabButton.m_normalCol;
    return tabButton;
}

} // namespace Brevant
