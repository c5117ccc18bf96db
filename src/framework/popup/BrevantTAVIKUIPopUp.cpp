#include "framework/popup/BrevantTAVIKUIPopUp.h"

#include "engine/core/Log.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/ui/BrevantTAVIKMovOnEnable.h"

namespace Brevant::TAVIK {

const eng::StaticReset BrevantTAVIKUIPopUp::s_reset("BrevantTAVIKUIPopUp", [] {
    s_instance.Reset();
    s_reportedMissing = false;
});

BrevantTAVIKUIPopUp* BrevantTAVIKUIPopUp::I() {
    if (BrevantTAVIKUIPopUp* live = s_instance.Get()) return live;
    const eng::Prefab* prefab = eng::PrefabLibrary::Find(TEMPLATE);
    if (!prefab) {
        if (!s_reportedMissing)
            eng::Log::Error(std::string("[PopUp] No template \"") + TEMPLATE +
                            "\" is registered; notices cannot be shown");
        s_reportedMissing = true;
        return nullptr;
    }
    eng::Entity* root = prefab->Instantiate();
    BrevantTAVIKUIPopUp* popup = root->GetComponentInChildren<BrevantTAVIKUIPopUp>(true);
    if (!popup || s_instance.Get() != popup) {
        if (!s_reportedMissing)
            eng::Log::Error(std::string("[PopUp] The template \"") + TEMPLATE + "\" builds no notice");
        s_reportedMissing = true;
        eng::Destroy(root);
        return nullptr;
    }
    eng::DontDestroyOnLoad(root);
    popup->HidePopUp();
    popup->HideWaitingIcon(0.0f);
    return popup;
}

void BrevantTAVIKUIPopUp::Awake() {
    if (BrevantTAVIKUIPopUp* other = s_instance.Get(); other && other != this) {
        eng::Log::Info("[PopUp] A second notice destroys itself");
        eng::Destroy(&GetEntity());
        return;
    }
    s_instance = this;
}

void BrevantTAVIKUIPopUp::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

void BrevantTAVIKUIPopUp::Update() {
    BrevantTAVIKMovOnEnable* mover = m_movHelper.Get();
    if (!mover || !mover->GetEntity().ActiveInHierarchy()) return;
    // The notice fades with its slide.
    if (eng::CanvasGroup* group = m_canvasGroup.Get()) group->alpha = mover->GetFactor();
    m_timer += eng::Time::DeltaTime() * m_speedFactor;
    if (m_timer >= SHOW_TIME && !mover->IsMovingOut()) mover->SetOut();
}

void BrevantTAVIKUIPopUp::Show(const std::string& text, float delayTimer) {
    if (!GetEntity().ActiveSelf()) GetEntity().SetActive(true);
    BrevantTAVIKMovOnEnable* mover = m_movHelper.Get();
    if (mover) mover->SetIn();
    if (eng::Text* label = m_text.Get()) label->text = text;
    if (eng::CanvasGroup* group = m_canvasGroup.Get()) group->alpha = mover ? mover->GetFactor() : 1.0f;
    m_timer = -delayTimer;
    m_speedFactor = 1.0f;
}

bool BrevantTAVIKUIPopUp::IsShowing() const {
    const BrevantTAVIKMovOnEnable* mover = m_movHelper.Get();
    return mover && mover->GetEntity().ActiveInHierarchy() && !mover->IsMovingOut();
}

void BrevantTAVIKUIPopUp::HidePopUp() {
    if (BrevantTAVIKMovOnEnable* mover = m_movHelper.Get()) mover->GetEntity().SetActive(false);
}

void BrevantTAVIKUIPopUp::ShowWaitingIcon() {
    m_pendingHide.Stop();
    if (eng::Entity* icon = m_waitingIcon.Get()) icon->SetActive(true);
}

void BrevantTAVIKUIPopUp::HideWaitingIcon(float delay) {
    m_pendingHide.Stop();
    if (delay > 0.0f && IsActiveAndEnabled()) {
        m_pendingHide = StartSequence(HideIconLater(delay));
        return;
    }
    if (eng::Entity* icon = m_waitingIcon.Get()) icon->SetActive(false);
}

bool BrevantTAVIKUIPopUp::IsWaitingIconShowing() const {
    const eng::Entity* icon = m_waitingIcon.Get();
    return icon && icon->ActiveInHierarchy();
}

void BrevantTAVIKUIPopUp::ShowAppOpen() {
    ShowWaitingIcon();
    if (!IsActiveAndEnabled()) GetEntity().SetActive(true);
    StartSequence(HideIconAfterAppOpen());
}

std::optional<std::string> BrevantTAVIKUIPopUp::NoticeText() const {
    const BrevantTAVIKMovOnEnable* mover = m_movHelper.Get();
    if (!mover || !mover->GetEntity().ActiveInHierarchy()) return std::nullopt;
    const eng::Text* label = m_text.Get();
    return label ? label->text : std::string();
}

eng::Sequence BrevantTAVIKUIPopUp::HideIconLater(float delay) {
    co_await eng::Seconds(delay);
    if (eng::Entity* icon = m_waitingIcon.Get()) icon->SetActive(false);
}

eng::Sequence BrevantTAVIKUIPopUp::HideIconAfterAppOpen() {
    do {
        co_await eng::NextFrame();
    } while (IsAppOpenShowing() && IsWaitingIconShowing());
    HideWaitingIcon(0.0f);
}

bool BrevantTAVIKUIPopUp::IsAppOpenShowing() {
    // Asked without creating the coordinator: no coordinator, no ad.
    if (!BrevantTAVIKAdsHandler::IsInstalled() || BrevantTAVIKAdsHandler::IsApplicationQuitting())
        return false;
    const BrevantTAVIKAdsHandler* ads = BrevantTAVIKAdsHandler::Instance();
    return ads && ads->IsOpenAdShowing();
}

} // namespace Brevant::TAVIK
