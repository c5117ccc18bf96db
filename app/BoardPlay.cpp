#include "app/BoardPlay.h"

#include "app/AutoplayAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/EntityLookup.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "framework/ads/BrevantTAVIKAdsHandler.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGRerollButtonHandler.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/grid/BrevantGrid.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantG2RewardMenu.h"
#include "game/uis/BrevantGPauseMenu.h"

namespace bastion {
namespace {

using Brevant::BrevantBoardHandler;
using Brevant::BrevantGird;
using Brevant::BrevantGirdShape;
using Brevant::BrevantGrid;
using Handler = Brevant::TAVIK::BrevantTAVIKUIHandler;

glm::vec2 ScreenPointOf(const BrevantGird& gird) {
    const glm::vec3 p = gird.GetScreenPos();
    return {p.x, p.y};
}

// A press there lands on the screen (a shape outside it cannot be picked up).
bool OnScreen(const glm::vec2& p) {
    constexpr float kMargin = 2.0f;
    return p.x >= kMargin && p.y >= kMargin && p.x <= eng::Screen::Width() - kMargin &&
           p.y <= eng::Screen::Height() - kMargin;
}

bool Usable(const eng::Entity* entity) {
    if (!entity || !entity->ActiveInHierarchy()) return false;
    const auto* button = entity->GetComponent<eng::Button>();
    return button && button->interactable;
}

BoardPlay::Move TapMove(const eng::Entity& target, std::string what) {
    BoardPlay::Move move;
    move.kind = BoardPlay::Move::Kind::Tap;
    move.target = &target;
    move.what = std::move(what);
    return move;
}

// Where the drop of `shape` anchored at `anchor` lands: true for a merge onto a board shape it
// can merge with, false for free cells only; nothing for a drop that would push shapes back.
enum class Landing { None, Merge, Free };
Landing LandingOf(const BrevantGrid& grid, BrevantGirdShape* shape, BrevantGird* anchor,
                  const std::vector<BrevantGirdShape*>& boardShapes) {
    if (!anchor || anchor->IsLocked()) return Landing::None;
    const std::vector<BrevantGird*> cells = grid.GetValidShapes(shape, anchor);
    if (cells.empty()) return Landing::None;
    if (std::all_of(cells.begin(), cells.end(), [](const BrevantGird* c) { return c->IsEmpty(); }))
        return Landing::Free;
    for (const BrevantGirdShape* owner : boardShapes) {
        if (!owner->CanMerge(shape)) continue;
        if (std::any_of(cells.begin(), cells.end(),
                        [owner](const BrevantGird* c) { return c->GetShapeOwned() == owner; }))
            return Landing::Merge;
    }
    return Landing::None;
}

} // namespace

BoardPlay::Move BoardPlay::Next(BrevantBoardHandler& board) {
    // Wait until the board has slid back up and the last drop has finished.
    if (board.m_battleStarted || board.GetMovFactor() > 0.001f || board.GetDraggingShape()) return {};
    Brevant::BrevantGirdShapeHandler* trayHandler = board.m_shapeHandler.Get();
    if (!board.m_grid.Get() || !trayHandler) return {};

    const std::vector<BrevantGirdShape*> tray = trayHandler->GetShapeList();
    if (m_trayBeforeDrop >= 0) {
        if (static_cast<int>(tray.size()) >= m_trayBeforeDrop) {
            // Came back to the tray: that drop is not tried again on this tray.
            m_failed.insert(m_pending);
            ++m_failedDrops;
            eng::Log::Info("autoplay: a drop went back to the tray; trying another move");
        } else {
            m_failed.clear();
            m_idleFrames = 0;
        }
        m_trayBeforeDrop = -1;
    }
    // Shapes that only swapped places or came back as new objects leave the tray as it was.
    std::vector<std::string> now;
    now.reserve(tray.size());
    for (const BrevantGirdShape* shape : tray) now.push_back(shape->GetEntity().Name());
    std::sort(now.begin(), now.end());
    if (now != m_tray) {
        m_tray = std::move(now);
        m_failed.clear();
        m_idleFrames = 0;
    }

    Move move = DropMove(board);
    if (move.kind != Move::Kind::Wait) return move;

    Brevant::BrevantGRerollButtonHandler* reroll = board.m_rerollHandler.Get();
    const eng::Entity* rerollButton = board.m_rerollButton ? &board.m_rerollButton->GetEntity() : nullptr;
    const bool canReroll = !tray.empty() && reroll && Usable(rerollButton);
    if (canReroll && reroll->m_freeCount > 0) return TapMove(*rerollButton, "reroll");

    const eng::Entity* battle = board.m_battleButton ? &board.m_battleButton->GetEntity() : nullptr;
    if (Usable(battle)) {
        move = TapMove(*battle, "battle");
        move.battle = true;
        return move;
    }

    // Nothing to place and no battle to start (an empty board): a new tray is what helps.
    if (canReroll) {
        const float stars = Brevant::BrevantGPlayerAmountManager::GetGameCurrency(Brevant::Currency::Star);
        if (stars >= static_cast<float>(reroll->GetPrice()))
            return TapMove(*rerollButton, "reroll for stars");
        const eng::Entity* videoOffer = reroll->m_videoAdFreeReroll.Get();
        const auto* ads = Brevant::TAVIK::BrevantTAVIKAdsHandler::Instance();
        if (videoOffer && videoOffer->ActiveInHierarchy() && AutoplayAds::TakesVideos() && ads &&
            ads->IsRewardBasedVideoLoaded())
            return TapMove(*rerollButton, "reroll for a video");
    }
    return Idle();
}

BoardPlay::Move BoardPlay::DropMove(BrevantBoardHandler& board) {
    BrevantGrid& grid = *board.m_grid.Get();
    const std::vector<BrevantGirdShape*> tray = board.m_shapeHandler->GetShapeList();
    const std::vector<BrevantGirdShape*> boardShapes = board.GetBoardShapeList();
    // Merges first (they raise a card's level without using a cell), then free cells.
    for (const Landing wanted : {Landing::Merge, Landing::Free}) {
        for (BrevantGirdShape* shape : tray) {
            const BrevantGird* from = shape->GetFirstGird();
            if (!from || !OnScreen(ScreenPointOf(*from))) continue;
            const glm::vec2 press = ScreenPointOf(*from);
            const std::string& name = shape->GetEntity().Name();
            const int px = static_cast<int>(std::lround(press.x)),
                      py = static_cast<int>(std::lround(press.y));
            for (int i = 0; i < grid.GetMaxObj(); ++i) {
                BrevantGird* anchor = grid.GetGird(i);
                const Attempt attempt{name, px, py, i};
                if (m_failed.count(attempt) || LandingOf(grid, shape, anchor, boardShapes) != wanted)
                    continue;
                Move move;
                move.kind = Move::Kind::Drag;
                move.from = press;
                move.to = ScreenPointOf(*anchor);
                move.what = wanted == Landing::Merge ? "merge tray shape" : "place tray shape";
                move.drop = true;
                m_pending = attempt;
                m_trayBeforeDrop = static_cast<int>(tray.size());
                return move;
            }
        }
    }
    return {};
}

BoardPlay::Move BoardPlay::Idle() {
    ++m_idleFrames;
    // A drop may have failed for a passing reason (a shape still gliding into its slot).
    if (m_idleFrames % RETRY_FRAMES == 0) m_failed.clear();
    if (m_idleFrames < GIVE_UP_FRAMES) return {};
    const eng::Entity* pause = FindEntityByName("PauseButton");
    if (!Usable(pause)) return {};
    eng::Log::Info("autoplay: nothing can be played on this board; giving the wave up");
    m_idleFrames = 0;
    m_givingUp = true;
    ++m_giveUps;
    return TapMove(*pause, "pause to give up");
}

BoardPlay::Move BoardPlay::Pages() {
    const auto* reward = Handler::Find<Brevant::BrevantG2RewardMenu>();
    const auto* pause = Handler::Find<Brevant::BrevantGPauseMenu>();
    const bool rewardOpen = reward && reward->IsEnabled();
    const bool pauseOpen = pause && pause->IsEnabled();
    if (!rewardOpen && !pauseOpen) return {};
    Move move;
    move.what = "board page";
    if (rewardOpen) {
        // The given-up wave's rewards: claim them (the close/claim buttons, as on other pages).
        for (eng::Button* button : reward->GetEntity().GetComponentsInChildren<eng::Button>()) {
            const std::string& name = button->GetEntity().Name();
            if (button->interactable && button->GetEntity().ActiveInHierarchy() &&
                (name.find("Claim") != std::string::npos || name.find("Close") != std::string::npos) &&
                name.find("Video") == std::string::npos && name.find("x2") == std::string::npos)
                return TapMove(button->GetEntity(), "claim rewards");
        }
        return move; // its buttons are still coming in
    }
    const eng::Entity* button =
        pause->GetEntity().FindDescendant(m_givingUp ? "EndBattleButton" : "ExitButton");
    if (!Usable(button)) return move;
    const bool givingUp = std::exchange(m_givingUp, false); // the rewards and the end follow by themselves
    return TapMove(*button, givingUp ? "give up the wave" : "close pause");
}

void BoardPlay::LeftBoard() {
    m_tray.clear();
    m_failed.clear();
    m_trayBeforeDrop = -1;
    m_idleFrames = 0;
}

} // namespace bastion
