#pragma once
// The pop-up notice: a one-line message box that slides in, stays two seconds and slides out by
// itself, and a separate waiting icon that code shows while something is pending. Created on
// first use from the "PopUpMenu" template (the game registers its look with eng::PrefabLibrary)
// and kept across scene loads.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticReset.h"

namespace eng {
class CanvasGroup;
class Text;
} // namespace eng

namespace Brevant::TAVIK {

class BrevantTAVIKMovOnEnable;

class BrevantTAVIKUIPopUp : public eng::Component {
public:
    /// The template the notice is created from.
    static constexpr const char* TEMPLATE = "PopUpMenu";
    /// Seconds a message stays in after its delay.
    static constexpr float SHOW_TIME = 2.0f;

    /// The notice's group controls (opacity follows the box's slide).
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    /// The message box's mover: the box is shown exactly while its entity is active.
    eng::Ref<BrevantTAVIKMovOnEnable> m_movHelper;
    eng::Ref<eng::Text> m_text;
    eng::Ref<eng::Entity> m_waitingIcon;

    /// The notice, created from the template on first access (box and icon hidden, kept across
    /// scene loads). Null, with an error line, when no "PopUpMenu" template is registered or it
    /// builds no notice: callers then show nothing.
    static BrevantTAVIKUIPopUp* I();
    /// The notice if it exists; never creates it.
    static BrevantTAVIKUIPopUp* Existing() { return s_instance.Get(); }

    /// Slides the box in (again) with this text; the two seconds start after `delayTimer`.
    void Show(const std::string& text, float delayTimer = 0.0f);
    /// Rate of the message's clock (1 after every Show).
    void SetSpeedFactor(float speedFactor) { m_speedFactor = speedFactor; }
    /// The box is in or sliding in (not sliding out, not hidden).
    bool IsShowing() const;
    /// Hides the box at once.
    void HidePopUp();
    void ShowWaitingIcon();
    /// Hides the waiting icon after `delay` seconds, or at once when `delay` is not positive.
    /// Showing the icon again before then cancels the pending hide.
    void HideWaitingIcon(float delay = 0.0f);
    bool IsWaitingIconShowing() const;
    /// Shows the waiting icon while an app-open ad is on screen, then hides it.
    void ShowAppOpen();

    /// The message while the box is on screen (also while sliding out), else nothing.
    std::optional<std::string> NoticeText() const;
    /// Seconds the current message has been shown (negative during its delay).
    float Timer() const { return m_timer; }
    float SpeedFactor() const { return m_speedFactor; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Sequence HideIconLater(float delay);
    eng::Sequence HideIconAfterAppOpen();
    static bool IsAppOpenShowing();

    float m_timer = 0.0f;
    float m_speedFactor = 1.0f;
    eng::SequenceHandle m_pendingHide;

    static inline eng::Ref<BrevantTAVIKUIPopUp> s_instance;
    static inline bool s_reportedMissing = false;
    static const eng::StaticReset s_reset;
};

} // namespace Brevant::TAVIK
