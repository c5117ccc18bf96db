#include "game/uis/BrevantGIngameTUTHandler.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/BrevantTAVIKGeneralHelper.h"
#include "helpers/BrevantHMoveOnEnable.h"

namespace Brevant {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHandScale = 0.5f;

void SetActive(eng::Component* c, bool active) {
    if (c && c->GetEntity().ActiveSelf() != active) c->GetEntity().SetActive(active);
}

bool Active(const eng::Component* c) { return c && c->GetEntity().ActiveInHierarchy(); }

// Where a target shows on screen: through its own canvas for UI, through the camera otherwise.
glm::vec3 ScreenPointOf(const eng::Entity& target) {
    const glm::vec3 world = target.GetTransform().Position();
    if (const auto* rect = target.GetComponent<eng::RectTransform>())
        if (const eng::Canvas* canvas = rect->GetCanvas()) return canvas->ToScreen(world);
    return TAVIK::BrevantTAVIKGeneralHelper::GetScreenPos(world);
}

} // namespace

void BrevantGIngameTUTHandler::Awake() {
    SetActive(m_handRect.Get(), false);
    SetActive(m_barTUT.Get(), false);
}

// ---- Showing and hiding -----------------------------------------------------------------------

void BrevantGIngameTUTHandler::ShowBar(const std::string& text) {
    m_barText = text;
    if (eng::Text* label = m_text.Get()) label->text = text;
    m_timer = 0.0f;
    BrevantHMoveOnEnable* bar = m_barTUT.Get();
    if (!bar) return;
    // A bar already up keeps its place (and turns around if it was leaving) instead of jumping out.
    if (bar->GetEntity().ActiveSelf())
        bar->SetIn2();
    else
        bar->GetEntity().SetActive(true);
}

void BrevantGIngameTUTHandler::ShowHand() {
    SetActive(m_handRect.Get(), true);
}

void BrevantGIngameTUTHandler::SetContinueShown(bool shown) { SetActive(m_continueText.Get(), shown); }

void BrevantGIngameTUTHandler::ShowArrow(eng::Entity* button, bool mustClick, bool isWP, const glm::vec3& offset) {
    m_offset = offset;
    ShowHand();
    SetContinueShown(true);
    m_showButton = button;
    m_isWP = isWP;
    if (eng::RectTransform* hand = m_handRect.Get()) {
        eng::Transform& tm = hand->GetTransform();
        tm.SetLocalScale(glm::vec3(kHandScale));
        tm.SetLocalEulerAngles(glm::vec3(0.0f));
    }
    PlaceHandAtTarget();
    m_mustClickButton = mustClick;
    if (!button) eng::Log::Warning("[Tutorial] ShowArrow without a button");
}

void BrevantGIngameTUTHandler::ShowArrowWithText(eng::Entity* button, bool mustClick, const std::string& text,
                                                 bool isWP, const glm::vec3& offset) {
    ShowArrow(button, mustClick, isWP, offset);
    ShowBar(text);
}

void BrevantGIngameTUTHandler::ShowBarAndClick(const std::string& text, const glm::vec3& offset, float flipX,
                                               float flipY, float rotX, float rotY, float rotZ) {
    if (eng::RectTransform* hand = m_handRect.Get()) {
        eng::Transform& tm = hand->GetTransform();
        tm.SetLocalScale({flipX < 0.0f ? -kHandScale : kHandScale, flipY < 0.0f ? -kHandScale : kHandScale,
                          kHandScale});
    }
    ShowBar(text);
    SetContinueShown(true);
    m_timer = 0.0f;
    ShowHand();
    if (eng::RectTransform* hand = m_handRect.Get()) {
        hand->SetAnchoredPosition({offset.x, offset.y});
        hand->GetTransform().SetLocalEulerAngles({rotX, rotY, rotZ});
    }
}

void BrevantGIngameTUTHandler::SetBarOffset(const glm::vec3& offset) {
    if (BrevantHMoveOnEnable* bar = m_barTUT.Get()) bar->SetOrgAdjust(offset);
}

void BrevantGIngameTUTHandler::Hide() {
    SetActive(m_handRect.Get(), false);
    if (BrevantHMoveOnEnable* bar = m_barTUT.Get(); bar && bar->GetEntity().ActiveSelf()) bar->SetOut();
    m_showButton.Reset();
    m_mustClickButton = false;
}

// ---- Gate ---------------------------------------------------------------------------------------

bool BrevantGIngameTUTHandler::IsBarShowing() const { return Active(m_barTUT.Get()); }

bool BrevantGIngameTUTHandler::IsHandShowing() const { return Active(m_handRect.Get()); }

bool BrevantGIngameTUTHandler::IsShowing() const { return IsBarShowing() || IsHandShowing(); }

bool BrevantGIngameTUTHandler::CanClickButton(const eng::Entity* button) const {
    const eng::Entity* target = m_showButton.Get();
    return !m_mustClickButton || !target || button == target;
}

bool BrevantGIngameTUTHandler::OnButtonClicked(const eng::Entity* button) {
    if (!CanClickButton(button)) return false;
    const eng::Entity* target = m_showButton.Get();
    if (target && button == target) {
        Hide();
        return true;
    }
    return !target;
}

// ---- Every frame --------------------------------------------------------------------------------

void BrevantGIngameTUTHandler::PlaceHandAtTarget() {
    eng::RectTransform* hand = m_handRect.Get();
    const eng::Entity* target = m_showButton.Get();
    if (!hand || !target) return;
    eng::Transform& tm = hand->GetTransform();
    if (m_isWP) {
        const glm::vec3 screen = ScreenPointOf(*target);
        glm::vec3 world(screen.x, screen.y, 0.0f);
        if (const eng::Canvas* canvas = hand->GetCanvas()) world = canvas->FromScreen({screen.x, screen.y});
        tm.SetPosition({world.x + m_offset.x, world.y + m_offset.y, m_offset.z});
    } else {
        const glm::vec3 p = target->GetTransform().Position();
        tm.SetPosition(p + m_offset);
    }
}

void BrevantGIngameTUTHandler::Update() {
    if (eng::RectTransform* arrow = m_arrowRect.Get()) {
        const float clock = static_cast<float>(eng::Time::TimeSinceStart());
        const float y = (std::sin(1.5f * kPi * clock) + 1.0f) * 0.5f * ARROW_BOB;
        arrow->SetAnchoredPosition({arrow->AnchoredPosition().x, y});
    }
    if (m_showButton) PlaceHandAtTarget();

    if (IsBarShowing()) {
        const BrevantHMoveOnEnable* bar = m_barTUT.Get();
        if (m_timer >= MIN_BAR_SECONDS && !bar->IsMovingOut() && eng::Input::PointerDownThisFrame() &&
            !m_mustClickButton)
            Hide();
        m_timer += eng::Time::DeltaTime();
    }
}

} // namespace Brevant
