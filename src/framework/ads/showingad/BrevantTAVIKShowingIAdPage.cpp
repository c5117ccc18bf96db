/*
 * Runs the notice around an interstitial as a small state machine stepped once per frame. ShowAd
 * asks the coordinator, obtains the page and enables it, which restarts the countdown. Update
 * hands the ad over when the time is up or the opening was forced, waits until the ad is no longer
 * showing, then closes the page and requests the next interstitial. A forced opening has no flag
 * of its own: the hidden countdown holder carries that fact from ShowAd to Update.
 */
#include "framework/ads/showingad/BrevantTAVIKShowingIAdPage.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"

namespace Brevant::TAVIK {
namespace {

/// The coordinator when it runs; never created from here.
BrevantTAVIKAdsHandler* Ads() {
    // Callers must handle null: ShowAd then refuses to open, and Update closes the page without
    // asking for another ad.
    if (!BrevantTAVIKAdsHandler::IsInstalled() || BrevantTAVIKAdsHandler::IsApplicationQuitting()) return nullptr;
    return BrevantTAVIKAdsHandler::Instance();
}

} // namespace

const eng::StaticReset BrevantTAVIKShowingIAdPage::s_reset("BrevantTAVIKShowingIAdPage", [] {
    _i.Reset();
    s_reportedMissing = false;
});

// A failed attempt is logged once but repeated on the next call, so a template registered later
// still works.
BrevantTAVIKShowingIAdPage* BrevantTAVIKShowingIAdPage::I() {
    if (BrevantTAVIKShowingIAdPage* live = _i.Get()) return live;
    const eng::Prefab* prefab = eng::PrefabLibrary::Find(TEMPLATE);
    if (!prefab) {
        if (!s_reportedMissing)
            eng::Log::Error(std::string("[Ads] No template \"") + TEMPLATE + "\" is registered; no ad notice");
        s_reportedMissing = true;
        return nullptr;
    }
    eng::Entity* root = prefab->Instantiate();
    auto* page = root->GetComponentInChildren<BrevantTAVIKShowingIAdPage>(true);
    // Awake enters the page in _i, so a page that is not found there is not the live one and its
    // whole root is removed.
    if (!page || _i.Get() != page) {
        if (!s_reportedMissing)
            eng::Log::Error(std::string("[Ads] The template \"") + TEMPLATE + "\" builds no ad notice");
        s_reportedMissing = true;
        eng::Destroy(root);
        return nullptr;
    }
    eng::DontDestroyOnLoad(root);
    return page;
}

bool BrevantTAVIKShowingIAdPage::ShowAd(const std::string& s, bool forceShow) {
    BrevantTAVIKAdsHandler* ads = Ads();
    if (!ads || !ads->IsInterstitialLoaded()) return false;
    if (!forceShow && !ads->ShouldShowInsterstitial()) return false;
    BrevantTAVIKShowingIAdPage* page = I();
    if (!page) return false;
    // Set only after the checks have passed, so a refused request leaves the previous tag in
    // place.
    BrevantTAVIKAdsHandler::InterstitialName = s;

    eng::Image* dark = page->m_darkBG.Get();
    eng::Entity* holder = page->m_holder.Get();
    // Hiding the holder removes the countdown and is also the mark by which Update recognises a
    // forced opening.
    if (holder) holder->SetActive(!forceShow);
    if (dark) {
        // Starts from the recorded colour, because an earlier forced opening may have left the
        // image almost transparent.
        glm::vec4 colour = page->m_darkCol;
        // A forced ad goes straight on; the backdrop stays, practically invisible.
        if (forceShow) colour.a = 0.0001f;
        dark->color = colour;
    }
    // Has to be read before Enable(true), after which it could no longer tell a fresh opening from
    // a repeated one.
    const bool wasActive = page->GetEntity().ActiveSelf();
    page->Enable(true);
    // Still fading out from a last opening: start over as a fresh opening would.
    if (wasActive) page->Restart();
    // Must follow Enable and Restart, since Restart writes the thank-you text.
    page->SetTitle(AD_BREAK_TEXT);
    return true;
}

bool BrevantTAVIKShowingIAdPage::IsShowing() {
    const BrevantTAVIKShowingIAdPage* page = _i.Get();
    return page && page->IsEnabled();
}

void BrevantTAVIKShowingIAdPage::Awake() {
    if (BrevantTAVIKShowingIAdPage* other = _i.Get(); other && other != this) {
        eng::Log::Info("[Ads] A second ad notice destroys itself");
        eng::Destroy(&GetEntity());
        return;
    }
    _i = this;
    BrevantTAVIKPage::Awake();
    if (eng::Image* dark = m_darkBG.Get()) m_darkCol = dark->color;
}

void BrevantTAVIKShowingIAdPage::OnEnable() { Restart(); }

void BrevantTAVIKShowingIAdPage::Restart() {
    // A ThankYouLater still waiting from the last opening would otherwise replace the new title
    // and blank the countdown.
    StopAllSequences();
    m_timer = 0.0f;
    m_adShown = false;
    RefreshCountdown();
    SetTitle(THANK_YOU_TEXT);
    m_timeSinceAdShown = static_cast<float>(eng::Time::TimeSinceStart());
}

void BrevantTAVIKShowingIAdPage::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the reference to the live page.
    if (_i.Get() == this) _i.Reset();
}

void BrevantTAVIKShowingIAdPage::Update() {
    BrevantTAVIKPage::Update();
    if (!IsEnabled()) return;
    BrevantTAVIKAdsHandler* ads = Ads();
    if (!m_adShown) RefreshCountdown();

    if (m_adShown) {
        // Without a coordinator there is nothing to wait for, and the page closes at once.
        if (ads && ads->IsInterstitialShowing()) return;
        SetTitle(THANK_YOU_TEXT);
        SetCount(std::string());
        Close();
        if (ads) {
            ads->ResetTimer(0);
            ads->RequestInterstitial();
        }
        return;
    }
    const eng::Entity* holder = m_holder.Get();
    const bool forced = holder && !holder->ActiveSelf();
    // A forced opening goes on in its first Update; the others wait until m_timer exceeds
    // COUNT_TIME.
    if (m_timer <= COUNT_TIME && !forced) return;
    if (ads && ads->ShowInterstitial(true, true)) {
        m_adShown = true;
        m_timeSinceAdShown = static_cast<float>(eng::Time::TimeSinceStart());
        SetTitle(AD_BREAK_TEXT);
        SetCount(std::string());
        StartSequence(ThankYouLater());
    } else {
        Close();
    }
}

void BrevantTAVIKShowingIAdPage::RefreshCountdown() {
    const int third = static_cast<int>(std::floor(m_timer / 0.33333334f));
    int n = third < 3 ? 3 - third : 0;
    if (n < 1) n = 1;
    SetCount(std::to_string(n));
}

void BrevantTAVIKShowingIAdPage::SetTitle(const char* text) {
    if (eng::Text* title = m_showAdsText.Get()) title->text = text;
}

void BrevantTAVIKShowingIAdPage::SetCount(const std::string& text) {
    if (eng::Text* count = m_countText.Get()) count->text = text;
}

void BrevantTAVIKShowingIAdPage::Close() {
    Enable(false);
    Show(false);
}

eng::Sequence BrevantTAVIKShowingIAdPage::ThankYouLater() {
    co_await eng::Seconds(1.0f);
    SetTitle(THANK_YOU_TEXT);
    SetCount(std::string());
}

} // namespace Brevant::TAVIK
