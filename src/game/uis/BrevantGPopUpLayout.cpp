#include "game/uis/BrevantGPopUpLayout.h"

#include "engine/core/Entity.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popup/BrevantTAVIKRedeemWaitting.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "framework/ui/BrevantTAVIKMovOnEnable.h"
#include "game/art/BrevantGTopBarArt.h"
#include "game/uis/BrevantGUiKit.h"

namespace Brevant {

namespace {

using Kit = BrevantGUiKit;

void BuildPopUp(eng::Entity& root) {
    BrevantGTopBarArt::RegisterAll();
    root.AddComponent<eng::RectTransform>();
    root.AddComponent<eng::Canvas>().sortingOrder = BrevantGPopUpLayout::SORTING_ORDER;
    // No raycaster: the notice never takes a touch from the page below.

    // The box sits over the upper middle of the screen, where no page keeps a button.
    eng::Entity& box = Kit::Node(root, "MessageBox", {0.0f, 150.0f}, {440.0f, 76.0f});
    auto& group = box.AddComponent<eng::CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    Kit::Picture(box, "Box", BrevantGTopBarArt::PLATE, {0.0f, 0.0f}, {440.0f, 76.0f}, true);
    eng::Text& text = Kit::Label(box, "Text", {0.0f, 1.0f}, {400.0f, 56.0f}, 28);
    text.bold = true;
    text.bestFit = true;
    text.bestFitMinSize = 14;
    auto& mover = box.AddComponent<TAVIK::BrevantTAVIKMovOnEnable>();
    mover.m_offsetOut = glm::vec3(0.0f, BrevantGPopUpLayout::SLIDE_OFFSET, 0.0f);
    mover.m_speedFactor = 0.12f; // a quick slide: a notice must not hold up the player

    eng::Entity& waiting = Kit::Node(root, "WaitingIcon", {0.0f, 0.0f}, {96.0f, 96.0f});
    Kit::Picture(waiting, "Back", BrevantGTopBarArt::SPINNER_BACK, {0.0f, 0.0f}, {96.0f, 96.0f});
    eng::Image& spinner =
        Kit::Picture(waiting, "Spinner", BrevantGTopBarArt::SPINNER, {0.0f, 0.0f}, {76.0f, 76.0f});
    spinner.GetEntity().AddComponent<TAVIK::BrevantTAVIKRedeemWaitting>();

    auto& popup = root.AddComponent<TAVIK::BrevantTAVIKUIPopUp>();
    popup.m_canvasGroup = &group;
    popup.m_movHelper = &mover;
    popup.m_text = &text;
    popup.m_waitingIcon = &waiting;
}

} // namespace

void BrevantGPopUpLayout::Register() {
    eng::PrefabLibrary::Register(TAVIK::BrevantTAVIKUIPopUp::TEMPLATE, BuildPopUp);
}

} // namespace Brevant
