#pragma once
// The built-in player behind --autoplay. Once per frame it looks at the battle scene and, when
// its last gesture has played out, does the next thing a player would do, through the same
// synthetic pointer input as the driver: follows the first-play tutorial, merges and places tray
// shapes, rerolls, starts the battle, closes result pages and leaves the home screen.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/AutoplayAds.h"
#include "app/AutoplaySpender.h"
#include "app/BoardPlay.h"
#include "app/PointerScript.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
}

namespace Brevant {
class BrevantBoardHandler;
class BrevantGLevelManager;
} // namespace Brevant

namespace bastion {

class Autoplayer {
public:
    /// Frames to wait after a gesture before deciding again (lets shapes settle and pages open).
    static constexpr int SETTLE_FRAMES = 6;
    /// Frames a shape drag takes.
    static constexpr int DRAG_FRAMES = 12;

    Autoplayer() { s_running = true; }
    ~Autoplayer() { s_running = false; }
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    /// A built-in player exists in this run (the driver's state reports it).
    static bool Running() { return s_running; }

    /// The runner advanced one frame: continues the running gesture, or decides on the next one.
    void AfterFrame();
    /// Releases the pointer if a gesture is still running (the run ends).
    void Stop();

    /// Gestures started so far.
    long long Actions() const { return m_actions; }
    /// Shapes dragged onto the board, merges included.
    long long Drops() const { return m_drops; }
    /// Battle button taps.
    long long Battles() const { return m_battles; }
    /// The board play (its failed drops and given-up waves), for logs and tests.
    const BoardPlay& Board() const { return m_boardPlay; }
    /// What the player did last, for logs and tests.
    const std::string& LastAction() const { return m_lastAction; }

private:
    void Decide();
    /// The first-play tutorial's demands; true when it asked for (or forbids) something now.
    bool FollowTutorial(Brevant::BrevantGLevelManager& level, Brevant::BrevantBoardHandler* board);
    /// Board state: merge, place, reroll or start the battle; true when it acted.
    bool PlayBoard(Brevant::BrevantBoardHandler& board);
    /// Plays a board move; true when it started a gesture.
    bool Play(const BoardPlay::Move& move);
    /// A finished daily mission on the HUD: collects its reward; true when it tapped.
    bool ClaimMission();
    /// A result or reward page with a close/claim button; true when it tapped one.
    bool ClosePages();
    /// Home: taps FIGHT on the home page's Battle tab.
    void LeaveHome();

    /// Taps the centre of an active entity; false when it has no rectangle on screen.
    bool TapEntity(const eng::Entity& entity, const std::string& what);
    /// Taps an engine screen point (bottom-left origin).
    void TapScreenPoint(const glm::vec2& point, const std::string& what);
    /// Drags between engine screen points.
    void DragScreenPoints(const glm::vec2& from, const glm::vec2& to, const std::string& what);

    /// Every button below a page (inactive ones too), kept while the page's tree is unchanged:
    /// the result pages are looked through every frame.
    struct PageButtons {
        eng::Ref<eng::Entity> page;
        std::uint64_t version = 0;
        std::vector<eng::Ref<eng::Button>> buttons;
    };
    const std::vector<eng::Ref<eng::Button>>& ButtonsBelow(const eng::Entity& page);
    std::vector<PageButtons> m_pageButtons;

    static inline bool s_running = false;
    PointerScript m_gesture;
    AutoplaySpender m_spender;
    AutoplayAds m_ads;
    int m_settle = 0;
    long long m_actions = 0;
    long long m_drops = 0;
    long long m_battles = 0;
    std::string m_lastAction;
    BoardPlay m_boardPlay;
    /// Seconds the tutorial bar has shown without a required press.
    double m_barSince = -1.0;
};

} // namespace bastion
