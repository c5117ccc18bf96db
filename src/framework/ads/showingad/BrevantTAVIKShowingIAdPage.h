#pragma once
// The notice before an interstitial: a dark screen with "Ad Break!" and a 3-2-1 countdown of one
// second, then the ad, then "Thank you!". The only code that shows interstitials; the closing
// sequences of a battle ask it and wait while its page is enabled. Created on first use from the
// "ShowingIAdMenu" template and kept across scene loads; not one of the registry's children,
// though it opens and closes through the registry's list like any page.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticReset.h"
#include "framework/ui/BrevantTAVIKPage.h"

namespace eng {
class Entity;
class Text;
} // namespace eng

namespace Brevant::TAVIK {

class BrevantTAVIKShowingIAdPage : public BrevantTAVIKPage {
public:
    static constexpr const char* TEMPLATE = "ShowingIAdMenu";
    /// Seconds of countdown before the ad.
    static constexpr float COUNT_TIME = 1.0f;
    static constexpr const char* AD_BREAK_TEXT = "Ad Break!";
    static constexpr const char* THANK_YOU_TEXT = "Thank you!";

    /// The countdown visuals.
    eng::Ref<eng::Entity> m_holder;
    eng::Ref<eng::Text> m_showAdsText;
    eng::Ref<eng::Text> m_countText;
    /// The interstitial has been handed to the ads coordinator.
    bool m_adShown = false;
    /// Engine clock at the last show.
    float m_timeSinceAdShown = 0.0f;
    /// The backdrop's authored colour, recorded when the page is created.
    glm::vec4 m_darkCol{0.0f, 0.0f, 0.0f, 0.85f};

    /// The instance, created from the template on first access (null without a template).
    static BrevantTAVIKShowingIAdPage* I();
    /// Opens the notice for the placement tag s when an interstitial is loaded and, unless
    /// forceShow, the pacing allows one. True when it opened.
    static bool ShowAd(const std::string& s, bool forceShow);
    /// The instance exists and its page is enabled.
    static bool IsShowing();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// What opening does: countdown from the start, no ad handed over yet.
    void Restart();
    void RefreshCountdown();
    void SetTitle(const char* text);
    void SetCount(const std::string& text);
    void Close();
    eng::Sequence ThankYouLater();

    static inline eng::Ref<BrevantTAVIKShowingIAdPage> _i;
    static inline bool s_reportedMissing = false;
    static const eng::StaticReset s_reset;
};

} // namespace Brevant::TAVIK
