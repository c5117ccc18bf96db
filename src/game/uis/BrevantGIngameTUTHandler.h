#pragma once
// The battle scene's tutorial widgets: a text bar that slides in with a message, and a pointing
// hand with a bobbing arrow that marks one button. While the hand points at a button it gates
// button clicks: gated handlers ask OnButtonClicked first and do nothing on false.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

namespace Brevant {

class BrevantBoardHandler;
class BrevantGLevelManager;
class BrevantHMoveOnEnable;

class BrevantGIngameTUTHandler : public eng::Component {
public:
    /// Seconds the bar stays up before a tap may close it.
    static constexpr float MIN_BAR_SECONDS = 1.0f;
    /// Height of the arrow's bob, canvas units of the hand.
    static constexpr float ARROW_BOB = 50.0f;

    // ---- Scene references ---------------------------------------------------------------------
    /// The text bar; slides in when shown and out on SetOut.
    eng::Ref<BrevantHMoveOnEnable> m_barTUT;
    /// The pointing hand (its entity is switched on while it points).
    eng::Ref<eng::RectTransform> m_handRect;
    /// The bobbing arrow (below the hand).
    eng::Ref<eng::RectTransform> m_arrowRect;
    eng::Ref<eng::Text> m_text;
    /// The line that invites a tap to continue.
    eng::Ref<eng::Text> m_continueText;

    // ---- Run-time state -----------------------------------------------------------------------
    /// The button the hand points at, or none.
    eng::Ref<eng::Entity> m_showButton;
    /// The target's on-screen position is followed (else its world position).
    bool m_isWP = false;
    /// Seconds since the bar was shown.
    float m_timer = 0.0f;
    /// Hand offset from the target.
    glm::vec3 m_offset{0.0f};
    /// The player must press the target; taps elsewhere do not close the bar.
    bool m_mustClickButton = false;

    // ---- Showing and hiding -------------------------------------------------------------------
    /// Shows the bar with a message; its timer starts over.
    void ShowBar(const std::string& text);
    /// Points the hand at a button (half scale, no rotation) with the continue line.
    void ShowArrow(eng::Entity* button, bool mustClick, bool isWP, const glm::vec3& offset);
    /// ShowArrow, then ShowBar.
    void ShowArrowWithText(eng::Entity* button, bool mustClick, const std::string& text, bool isWP,
                           const glm::vec3& offset);
    /// Bar, continue line and the hand at an anchored position with a rotation; no target.
    /// A negative flip mirrors the hand on that axis.
    void ShowBarAndClick(const std::string& text, const glm::vec3& offset, float flipX, float flipY,
                         float rotX, float rotY, float rotZ);
    /// The bar's slide adjustment.
    void SetBarOffset(const glm::vec3& offset);
    /// Hides the hand, slides the bar out, forgets the target and the required press.
    void Hide();

    // ---- Gate ---------------------------------------------------------------------------------
    /// The bar or the hand is shown.
    bool IsShowing() const;
    /// No press required, or no target, or `button` is the target.
    bool CanClickButton(const eng::Entity* button) const;
    /// A gated button was clicked: false refuses it; a click on the target hides and goes on;
    /// any other click goes on only while nothing is pointed at.
    bool OnButtonClicked(const eng::Entity* button);
    /// The target, or null.
    eng::Entity* GetClickButton() const { return m_showButton.Get(); }

    // ---- Plain queries ------------------------------------------------------------------------
    /// The bar is up (sliding out included).
    bool IsBarShowing() const;
    bool MustClickButton() const { return m_mustClickButton; }
    float BarTimer() const { return m_timer; }
    /// The message the bar shows (kept while it slides out).
    const std::string& BarText() const { return m_barText; }
    /// The pointing hand is shown.
    bool IsHandShowing() const;

    // ---- First-play tutorial ----------------------------------------------------------------
    /// The handler the level's overlay carries, or null.
    static BrevantGIngameTUTHandler* OfLevel(const BrevantGLevelManager* level);
    /// The first-play tutorial on the board: place a shape, reroll, place the rest, battle.
    /// Runs as a sequence of the level manager, so it ends with the battle scene.
    static eng::Sequence OnShowTUT(eng::Ref<BrevantGLevelManager> level, eng::Ref<BrevantBoardHandler> board);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowHand();
    void SetContinueShown(bool shown);
    void PlaceHandAtTarget();

    std::string m_barText;
};

} // namespace Brevant
