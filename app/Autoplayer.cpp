#include "app/Autoplayer.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/AutoplayAds.h"
#include "app/EntityLookup.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "framework/ui/BrevantTAVIKPage.h"
#include "framework/ui/BrevantTAVIKUIHandler.h"
#include "game/battle/BrevantGLevelManager.h"
#include "game/grid/BrevantBoardHandler.h"
#include "game/grid/BrevantGird.h"
#include "game/grid/BrevantGirdShape.h"
#include "game/grid/BrevantGirdShapeHandler.h"
#include "game/grid/BrevantGrid.h"
#include "game/progress/BrevantGPlayerAmountManager.h"
#include "game/uis/BrevantG2RewardMenu.h"
#include "game/uis/BrevantGBattleHandler.h"
#include "game/uis/BrevantGGuideHandUI.h"
#include "game/uis/BrevantGHomeMenu.h"
#include "game/uis/BrevantGIngameTUTHandler.h"

namespace bastion {
namespace {

using Brevant::BrevantBoardHandler;
using Brevant::BrevantGird;
using Brevant::BrevantGirdShape;
using Brevant::BrevantGLevelManager;
using Brevant::BrevantGrid;

// Engine screen point (bottom-left origin) of a cell's or shape anchor's centre.
glm::vec2 ScreenPoint(const BrevantGird& gird) {
    const glm::vec3 p = gird.GetScreenPos();
    return {p.x, p.y};
}

// The anchor cell of a drop of `shape` that lands on `owner` (so the drop merges), or null.
BrevantGird* MergeAnchor(const BrevantGrid& grid, BrevantGirdShape* shape, const BrevantGirdShape* owner) {
    for (int i = 0; i < grid.GetMaxObj(); ++i) {
        BrevantGird* anchor = grid.GetGird(i);
        if (!anchor || anchor->IsLocked()) continue;
        const std::vector<BrevantGird*> cells = grid.GetValidShapes(shape, anchor);
        if (std::any_of(cells.begin(), cells.end(),
                        [owner](const BrevantGird* c) { return c->GetShapeOwned() == owner; }))
            return anchor;
    }
    return nullptr;
}

// The first anchor cell where the whole shape fits on free cells (nothing gets pushed back), or null.
BrevantGird* FreeAnchor(const BrevantGrid& grid, BrevantGirdShape* shape) {
    for (int i = 0; i < grid.GetMaxObj(); ++i) {
        BrevantGird* anchor = grid.GetGird(i);
        if (!anchor || anchor->IsLocked()) continue;
        const std::vector<BrevantGird*> cells = grid.GetValidShapes(shape, anchor);
        if (!cells.empty() &&
            std::all_of(cells.begin(), cells.end(), [](const BrevantGird* c) { return c->IsEmpty(); }))
            return anchor;
    }
    return nullptr;
}

// The first anchor cell where the shape fits at all (covered shapes go back to the tray), or null.
BrevantGird* AnyAnchor(const BrevantGrid& grid, BrevantGirdShape* shape) {
    for (int i = 0; i < grid.GetMaxObj(); ++i) {
        BrevantGird* anchor = grid.GetGird(i);
        if (anchor && !anchor->IsLocked() && !grid.GetValidShapes(shape, anchor).empty()) return anchor;
    }
    return nullptr;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// How obviously a button closes its page or claims its reward: 0 not at all, higher first.
int CloseRank(const std::string& name) {
    const std::string n = Lower(name);
    // Video offers (double rewards, extra rerolls) are not what a plain player taps.
    if (n.find("video") != std::string::npos || n.find("x2") != std::string::npos ||
        n.find("double") != std::string::npos || n.find("adbutton") != std::string::npos ||
        n.find("adsbutton") != std::string::npos)
        return 0;
    static const char* const kWords[] = {"claim", "collect",  "continue", "next",   "close",
                                         "ok",    "nothanks", "skip",     "replay", "exit"};
    for (std::size_t i = 0; i < std::size(kWords); ++i)
        if (n.find(kWords[i]) != std::string::npos) return static_cast<int>(std::size(kWords) - i);
    return 0;
}

// CloseRank by name, kept: the same few button names are ranked frame after frame.
int KnownCloseRank(const std::string& name) {
    static std::unordered_map<std::string, int> known;
    auto it = known.find(name);
    if (it == known.end()) it = known.emplace(name, CloseRank(name)).first;
    return it->second;
}

} // namespace

void Autoplayer::AfterFrame() {
    if (!m_gesture.Done()) {
        if (m_gesture.AfterFrame()) m_settle = SETTLE_FRAMES;
        return;
    }
    if (m_settle > 0) {
        --m_settle;
        return;
    }
    Decide();
}

void Autoplayer::Stop() { m_gesture.Cancel(); }

void Autoplayer::Decide() {
    BrevantGLevelManager* level = BrevantGLevelManager::I();
    if (!level) return; // loading, or between scenes
    BrevantBoardHandler* board = BrevantBoardHandler::I();
    if (AutoplayAds::AdInTheWay()) return; // the ad plays out; taps would not reach the game
    if (FollowTutorial(*level, board)) return;
    if (const eng::Entity* offer = m_ads.PageOffer(*level)) {
        TapEntity(*offer, "video offer");
        return;
    }
    if (level->GameState() != Brevant::GameStatus::Board) m_boardPlay.LeftBoard();
    switch (level->GameState()) {
    case Brevant::GameStatus::Home:
        if (ClaimMission()) break;
        // After each battle: shop first, then fight on.
        if (!m_spender.Step(m_battles, [this](const eng::Entity& e, const std::string& what) {
                return TapEntity(e, what);
            }))
            LeaveHome();
        break;
    case Brevant::GameStatus::Board:
        if (Play(m_boardPlay.Pages())) break;
        if (ClaimMission()) break;
        if (board) PlayBoard(*board);
        break;
    case Brevant::GameStatus::EndBattle: ClosePages(); break;
    default: {
        // Play: the cards fire by themselves. A reward opened over the battle (giving up from
        // the pause menu) is claimed; the pause menu itself is the player's to close.
        const auto* reward = Brevant::TAVIK::BrevantTAVIKUIHandler::Find<Brevant::BrevantG2RewardMenu>();
        if (reward && reward->IsEnabled()) ClosePages();
        break;
    }
    }
}

bool Autoplayer::FollowTutorial(BrevantGLevelManager& level, BrevantBoardHandler* board) {
    const Brevant::BrevantGIngameTUTHandler* tut = Brevant::BrevantGIngameTUTHandler::OfLevel(&level);
    if (tut && tut->IsShowing()) {
        // The arrow on a button: press that button.
        if (const eng::Entity* target = tut->GetClickButton(); target && target->ActiveInHierarchy()) {
            TapEntity(*target, "tutorial button");
            return true;
        }
        // A message bar that any tap closes, once it has been up long enough to be read.
        if (tut->IsBarShowing() && !tut->MustClickButton()) {
            if (tut->BarTimer() >= Brevant::BrevantGIngameTUTHandler::MIN_BAR_SECONDS)
                TapScreenPoint(DriverToScreen({eng::Screen::Width() * 0.5f, eng::Screen::Height() * 0.15f}),
                               "close tutorial bar");
            return true;
        }
    }
    // The guide hand on a tray shape: that shape, and only that one, goes onto the board.
    const Brevant::BrevantGGuideHandUI* guide = board ? board->m_guideHand.Get() : nullptr;
    if (guide && guide->IsShowing()) {
        BrevantGirdShape* shape = guide->GetShowingShape();
        BrevantGrid* grid = board->m_grid.Get();
        const BrevantGird* from = shape ? shape->GetFirstGird() : nullptr;
        if (!from || !grid || shape->IsDragging() || board->GetMovFactor() > 0.001f) return true;
        BrevantGird* anchor = FreeAnchor(*grid, shape);
        for (const BrevantGirdShape* owner : board->GetBoardShapeList())
            if (!anchor && owner->CanMerge(shape)) anchor = MergeAnchor(*grid, shape, owner);
        if (!anchor) anchor = AnyAnchor(*grid, shape);
        if (anchor) DragScreenPoints(ScreenPoint(*from), ScreenPoint(*anchor), "guided shape");
        return true;
    }
    // Anything else the tutorial shows plays out by itself.
    return tut && tut->IsShowing();
}

bool Autoplayer::PlayBoard(BrevantBoardHandler& board) { return Play(m_boardPlay.Next(board)); }

bool Autoplayer::Play(const BoardPlay::Move& move) {
    switch (move.kind) {
    case BoardPlay::Move::Kind::Wait: return false;
    case BoardPlay::Move::Kind::Drag:
        DragScreenPoints(move.from, move.to, move.what);
        if (move.drop) ++m_drops;
        return true;
    case BoardPlay::Move::Kind::Tap:
        if (!move.target || !TapEntity(*move.target, move.what)) return false;
        if (move.battle) ++m_battles;
        return true;
    }
    return false;
}

bool Autoplayer::ClaimMission() {
    const eng::Entity* button = FindEntityByName("MissionRewardButton");
    if (!button || !button->ActiveInHierarchy() || !IsInteractable(*button)) return false;
    return TapEntity(*button, "claim mission");
}

const std::vector<eng::Ref<eng::Button>>& Autoplayer::ButtonsBelow(const eng::Entity& page) {
    PageButtons* found = nullptr;
    for (PageButtons& p : m_pageButtons)
        if (p.page.Get() == &page) found = &p;
    if (found && found->version == page.TreeVersion()) return found->buttons;
    if (!found) {
        std::erase_if(m_pageButtons, [](const PageButtons& p) { return !p.page.Get(); });
        found = &m_pageButtons.emplace_back();
        found->page = const_cast<eng::Entity*>(&page);
    }
    found->version = page.TreeVersion();
    found->buttons.clear();
    for (eng::Button* button : page.GetComponentsInChildren<eng::Button>(true))
        found->buttons.emplace_back(button);
    return found->buttons;
}

bool Autoplayer::ClosePages() {
    auto* registry = Brevant::TAVIK::BrevantTAVIKUIHandler::I();
    if (!registry) return false;
    for (const auto& ref : registry->ActivedMenus()) {
        Brevant::TAVIK::BrevantTAVIKPage* page = ref.Get();
        if (!page || !page->GetEntity().ActiveInHierarchy()) continue;
        eng::Button* best = nullptr;
        int bestRank = 0;
        for (const eng::Ref<eng::Button>& kept : ButtonsBelow(page->GetEntity())) {
            eng::Button* button = kept.Get();
            // The active ones, as GetComponentsInChildren gives them (the page itself is active).
            if (!button || !button->GetEntity().ActiveInHierarchy()) continue;
            if (!button->interactable) continue;
            const int rank = KnownCloseRank(button->GetEntity().Name());
            if (rank > bestRank) {
                best = button;
                bestRank = rank;
            }
        }
        // Only the topmost page with such a button: the pages below wait their turn.
        if (best) return TapEntity(best->GetEntity(), "close page");
    }
    return false;
}

void Autoplayer::LeaveHome() {
    // The home page's Battle tab: FIGHT starts the world it shows.
    const auto* home = Brevant::TAVIK::BrevantTAVIKUIHandler::Find<Brevant::BrevantGHomeMenu>();
    if (!home || !home->IsEnabled()) return;
    // The map stays on the world last viewed: page on to the newest open one first.
    const auto* tab = home->GetEntity().GetComponentInChildren<Brevant::BrevantGBattleHandler>();
    const eng::Entity* next = home->GetEntity().FindDescendant("NextMapButton");
    if (tab && tab->ViewedIndex() < Brevant::BrevantGPlayerAmountManager::LastBattleIndex() && next &&
        next->ActiveInHierarchy() && IsInteractable(*next)) {
        TapEntity(*next, "next world");
        return;
    }
    const eng::Entity* fight = home->GetEntity().FindDescendant("BattleButton");
    if (!fight || !fight->ActiveInHierarchy() || !IsInteractable(*fight)) return;
    if (TapEntity(*fight, "fight")) ++m_battles;
}

bool Autoplayer::TapEntity(const eng::Entity& entity, const std::string& what) {
    auto rect = ScreenRect(entity);
    if (!rect) return false;
    TapScreenPoint(DriverToScreen({rect->x + rect->z * 0.5f, rect->y + rect->w * 0.5f}), what);
    return true;
}

void Autoplayer::TapScreenPoint(const glm::vec2& point, const std::string& what) {
    m_gesture = PointerScript::Tap(point);
    m_lastAction = what;
    ++m_actions;
}

void Autoplayer::DragScreenPoints(const glm::vec2& from, const glm::vec2& to, const std::string& what) {
    m_gesture = PointerScript::Drag(from, to, DRAG_FRAMES);
    m_lastAction = what;
    ++m_actions;
}

} // namespace bastion
